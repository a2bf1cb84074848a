/*
 * Builds the program's look: an icon rendered from one SVG resource at ten sizes, a small red
 * arrow icon drawn with a painter path, the menu captions of the background kinds, and the
 * application-wide font, window icon and style. ApplyProgramLook sets these on the QApplication as
 * a whole rather than on single windows.
 */
#include "planner/program/ProgramLook.h"

#include "platform/DrawnIcon.h"
#include "platform/SharpStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

QIcon ProgramIcon() {
    // Drawn from the same picture as the icon of the menu entry, at every size a window
    // manager, a task bar or the About box asks for.
    QSvgRenderer picture(QStringLiteral(":/program-icon.svg"));
    QIcon icon;
    // Each size gets its own pixmap rather than one bitmap scaled by the icon, and the renderer
    // fills the whole pixmap, from 16 by 16 up to 256 by 256.
    for (int size : {16, 22, 24, 32, 48, 64, 96, 128, 192, 256}) {
        QPixmap pixmap(size, size);
        // Filled transparent first, so the parts outside the picture stay see-through.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        picture.render(&p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon StartHereArrow() {
    return platform::DrawnIcon(kStartHereArrowSize, [](QPainter& p) {
        const qreal w = kStartHereArrowSize.width();
        const qreal h = kStartHereArrowSize.height();
        QPainterPath arrow;
        // The shaft runs from 35% to 65% of the width down to half height, then the head widens to
        // 5%..95% and meets at the bottom centre; the half-pixel offsets keep the 1-pixel pen
        // inside the 24 by 22 box.
        arrow.moveTo(w * 0.35, 0.5);
        arrow.lineTo(w * 0.65, 0.5);
        arrow.lineTo(w * 0.65, h * 0.5);
        arrow.lineTo(w * 0.95, h * 0.5);
        arrow.lineTo(w * 0.5, h - 0.5);
        arrow.lineTo(w * 0.05, h * 0.5);
        arrow.lineTo(w * 0.35, h * 0.5);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(120, 20, 10), 1));
        p.setBrush(QColor(220, 50, 30));
        p.drawPath(arrow);
    });
}

QString BackgroundName(int kind) {
    static const char* const kNames[] = {"None",   "Denim", "Mint",   "Slate",
                                         "Coffee", "Dusk",  "Forest", "Plum"};
    // Kinds outside 0..7, such as -1 or 8, give an empty string instead of reading past the table.
    return kind >= 0 && kind <= 7 ? QString::fromLatin1(kNames[kind]) : QString();
}

void ApplyProgramLook(QApplication& app) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    app.setFont(font);
    app.setWindowIcon(ProgramIcon());
    // QApplication takes ownership of the style object.
    QApplication::setStyle(new platform::SharpStyle);
}
