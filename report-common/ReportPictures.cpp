/*
 * Paints four small icons with QPainter onto a transparent 96 by 96 image. DrawReportPicture sets
 * up the image and an antialiased painter, then hands it to one drawing function per picture. Each
 * function works in the image's pixel coordinates and uses the shared colours and the round-capped
 * ink pen defined here.
 */
#include "report-common/ReportPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace quenta::reports {

namespace {

constexpr int kSize = 96;
const QColor kInk(40, 52, 70);
const QColor kGreen(46, 139, 87);
const QColor kGold(222, 170, 40);
const QColor kRed(196, 48, 48);

QPen Ink(double width) {
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A wall calendar with the debt-free day ringed.
void Calendar(QPainter& p) {
    p.setPen(Ink(4));
    p.setBrush(Qt::white);
    // The red strip shares the body's top edge and corners, so it reads as the calendar's header.
    // The two rings drawn next stick up above it, from y 8 to 24.
    p.drawRoundedRect(QRectF(10, 16, 76, 70), 6, 6);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(10, 16, 76, 20), 6, 6);
    p.setBrush(kInk);
    for (double x : {28.0, 68.0}) {
        p.drawRoundedRect(QRectF(x - 3, 8, 6, 16), 3, 3);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // Twelve day cells: four across at x 20, 36, 52 and 68, three down at y 44, 57 and 70.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            p.drawRect(QRectF(20 + col * 16, 44 + row * 13, 8, 7));
        }
    }
    p.setPen(QPen(kGreen, 4));
    p.setBrush(Qt::NoBrush);
    // Centred on the last cell (x 68 to 76, y 70 to 77), so the ring circles that day.
    p.drawEllipse(QPointF(72, 73), 10, 8);
}

// A credit card cut in two.
void CutCard(QPainter& p) {
    p.setPen(Ink(3));
    // save and restore keep each half's translate and rotate from carrying over to the other half
    // or to the cut line.
    p.save();
    p.translate(14, 30);
    p.rotate(-12);
    p.setBrush(QColor(70, 110, 180));
    p.drawRoundedRect(QRectF(0, 0, 36, 44), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(0, 8, 36, 8));
    p.setBrush(kGold);
    p.drawRect(QRectF(6, 24, 12, 9));
    p.restore();
    p.save();
    p.translate(50, 24);
    p.rotate(12);
    p.setPen(Ink(3));
    p.setBrush(QColor(70, 110, 180));
    p.drawRoundedRect(QRectF(0, 0, 36, 44), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(0, 8, 36, 8));
    p.restore();
    // The cut.
    p.setPen(QPen(kRed, 3, Qt::DashLine));
    p.drawLine(QPointF(48, 8), QPointF(48, 90));
}

// A stack of coins.
void CoinStack(QPainter& p) {
    p.setPen(Ink(3));
    for (int i = 0; i < 4; ++i) {
        // Coins rise from y 70 in steps of 14 (70, 56, 42, 28). Each is a darker side band with
        // its lighter top ellipse painted over it.
        const double y = 70 - i * 14;
        p.setBrush(kGold.darker(115));
        p.drawRect(QRectF(20, y, 56, 10));
        p.setBrush(kGold);
        p.drawEllipse(QRectF(20, y - 7, 56, 14));
    }
    p.setBrush(kGold.darker(115));
    // A darker ellipse centred on the lowest band's bottom edge (y 80) rounds off the base of the
    // stack.
    p.drawEllipse(QRectF(20, 73, 56, 14));
    p.setPen(QPen(kInk, 3));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(20, 22, 56, 14), Qt::AlignCenter, QStringLiteral("$"));
}

// A bar chart with a rising arrow.
void GrowthChart(QPainter& p) {
    p.setPen(Ink(3));
    p.drawLine(QPointF(12, 86), QPointF(88, 86));
    p.drawLine(QPointF(12, 86), QPointF(12, 10));
    p.setBrush(kGreen);
    const double heights[] = {16, 28, 42, 58};
    for (int i = 0; i < 4; ++i) {
        // Bars start at x 20 and step 17 across, each rising by its height from the axis at y 86.
        p.drawRect(QRectF(20 + i * 17, 86 - heights[i], 12, heights[i]));
    }
    p.setPen(QPen(kRed, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath arrow;
    arrow.moveTo(18, 58);
    arrow.lineTo(44, 40);
    arrow.lineTo(58, 48);
    arrow.lineTo(84, 16);
    p.drawPath(arrow);
    p.setBrush(kRed);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(88, 10), QPointF(70, 16), QPointF(84, 30)}));
}

} // namespace

QImage DrawReportPicture(ReportPicture picture) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A value with no case leaves the image fully transparent.
    switch (picture) {
    case ReportPicture::Calendar:
        Calendar(p);
        break;
    case ReportPicture::CutCard:
        CutCard(p);
        break;
    case ReportPicture::CoinStack:
        CoinStack(p);
        break;
    case ReportPicture::GrowthChart:
        GrowthChart(p);
        break;
    }
    return image;
}

} // namespace quenta::reports
