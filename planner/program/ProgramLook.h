#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's icon, from the picture that is also the menu entry's icon.
QIcon ProgramIcon();
// The arrow under "Start Here" that points down at the Add button.
inline constexpr QSize kStartHereArrowSize(24, 22);
QIcon StartHereArrow();
// The menu caption of a background kind 0..7 ("None", "Denim", ...).
QString BackgroundName(int kind);

class QApplication;
// The program's font, icon and style.
void ApplyProgramLook(QApplication& app);
