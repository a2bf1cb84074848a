#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's icon, drawn rather than loaded so that it is always there.
QIcon ProgramIcon();
QPixmap ProgramIconPixmap(int size);
// The arrow under "Start Here" that points down at the Add button.
QPixmap StartHereArrow(const QSize& size);
// The menu caption of a background kind 0..7 ("None", "Denim", ...).
QString BackgroundName(int kind);

class QApplication;
// The program's font and icon.
void ApplyProgramLook(QApplication& app);
