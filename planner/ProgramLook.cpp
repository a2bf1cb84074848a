/*
 * Draws the program's icon and its start-here arrow with QPainter at any requested size, and sets
 * the application font and window icon. Every coordinate and pen width is a fraction of the size,
 * so each size is the same picture scaled.
 */
#include "ProgramLook.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

// The coin fills the square from 4% to 96% of its side; the Q's ring and tail share one
// round-capped white pen.
QPixmap ProgramIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A green coin with a white Q whose tail points down: money going down.
    QRadialGradient coin(QPointF(s * 0.35, s * 0.3), s * 0.75);
    coin.setColorAt(0, QColor(120, 200, 140));
    coin.setColorAt(1, QColor(20, 110, 60));
    p.setPen(QPen(QColor(10, 70, 40), s / 32.0));
    p.setBrush(coin);
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    p.setPen(QPen(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(s * 0.27, s * 0.22, s * 0.44, s * 0.48));
    p.drawLine(QPointF(s * 0.56, s * 0.62), QPointF(s * 0.74, s * 0.80));
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    // Several sizes are added so Qt can pick the closest one for each place the icon is shown.
    for (int size : {16, 24, 32, 48, 64, 128}) {
        icon.addPixmap(ProgramIconPixmap(size));
    }
    return icon;
}

// The shaft runs from 35% to 65% of the width in the top half, and the head spans 5% to 95% down
// to the bottom-centre point.
QPixmap StartHereArrow(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath arrow;
    arrow.moveTo(w * 0.35, 0);
    arrow.lineTo(w * 0.65, 0);
    arrow.lineTo(w * 0.65, h * 0.5);
    arrow.lineTo(w * 0.95, h * 0.5);
    arrow.lineTo(w * 0.5, h);
    arrow.lineTo(w * 0.05, h * 0.5);
    arrow.lineTo(w * 0.35, h * 0.5);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(120, 20, 10), 1));
    p.setBrush(QColor(220, 50, 30));
    p.drawPath(arrow);
    return pixmap;
}

QString BackgroundName(int kind) {
    static const char* const kNames[] = {"None",   "Denim", "Mint",   "Slate",
                                         "Coffee", "Dusk",  "Forest", "Plum"};
    // Kinds outside 0 to 7 give an empty name.
    return kind >= 0 && kind <= 7 ? QString::fromLatin1(kNames[kind]) : QString();
}

void ApplyProgramLook(QApplication& app) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    app.setFont(font);
    app.setWindowIcon(ProgramIcon());
}
