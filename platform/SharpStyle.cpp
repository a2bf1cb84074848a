/*
 * A proxy style that replaces the four message-box icons with vector drawings, rendered through
 * DrawnIcon at several scales. After the base style draws a push button, radio button or check
 * box, it adds a focus marking on top. Every other icon and control goes to the base style
 * unchanged.
 */
#include "platform/SharpStyle.h"

#include "platform/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace platform {
namespace {

// Drawn on a 32x32 logical canvas: a triangle with "!" for a warning, a disc with a cross for
// critical, and a disc with "?" for a question or "i" for any other kind.
QIcon MessageIcon(QStyle::StandardPixmap kind) {
    return DrawnIcon(QSize(32, 32), [kind](QPainter& p) {
        const QRectF disc(2, 2, 28, 28);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(true);
        font.setPixelSize(21);
        p.setFont(font);
        switch (kind) {
        case QStyle::SP_MessageBoxWarning: {
            QPainterPath triangle;
            triangle.moveTo(16, 2.5);
            triangle.lineTo(30.5, 28.5);
            triangle.lineTo(1.5, 28.5);
            triangle.closeSubpath();
            p.setPen(
                QPen(QColor(0x8a, 0x6d, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(0xf5, 0xc2, 0x11));
            p.drawPath(triangle);
            p.setPen(Qt::black);
            // The text box starts 8 pixels down, so the mark sits in the wider lower part of the
            // triangle.
            p.drawText(QRectF(0, 8, 32, 22), Qt::AlignCenter, QStringLiteral("!"));
            return;
        }
        case QStyle::SP_MessageBoxCritical:
            p.setPen(QPen(QColor(0x8c, 0x14, 0x14), 1.2));
            p.setBrush(QColor(0xd9, 0x34, 0x2b));
            p.drawEllipse(disc);
            p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
            // The cross runs from 11 to 21 on each axis, centred on the disc's centre at 16.
            p.drawLine(QPointF(11, 11), QPointF(21, 21));
            p.drawLine(QPointF(21, 11), QPointF(11, 21));
            return;
        default:
            p.setPen(QPen(QColor(0x1a, 0x4b, 0x9b), 1.2));
            p.setBrush(QColor(0x2f, 0x74, 0xd0));
            p.drawEllipse(disc);
            p.setPen(Qt::white);
            p.drawText(disc, Qt::AlignCenter,
                       kind != QStyle::SP_MessageBoxQuestion ? QStringLiteral("i")
                                                             : QStringLiteral("?"));
            return;
        }
    });
}

} // namespace

QIcon SharpStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (standardIcon) {
    case SP_MessageBoxInformation:
    case SP_MessageBoxWarning:
    case SP_MessageBoxCritical:
    case SP_MessageBoxQuestion:
        // A fresh icon is drawn on every request; nothing is cached.
        return MessageIcon(standardIcon);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

void SharpStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // Only enabled, focused controls get the marking. It is drawn after the base style so that it
    // lies on top.
    if (!(option->state & State_HasFocus) || !(option->state & State_Enabled)) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    if (element == CE_PushButton) {
        // Inside the button's own light face, whatever the window behind it.
        painter->setPen(QPen(QColor(0x10, 0x3c, 0x8c), 2));
        // An inset of 3.5 with a 2-pixel pen covers 2.5 to 4.5 pixels in from the edge.
        painter->drawRoundedRect(QRectF(option->rect).adjusted(3.5, 3.5, -3.5, -3.5), 2, 2);
    } else if (element == CE_RadioButton || element == CE_CheckBox) {
        // The base focus rectangle grows by one pixel on each side, and is clipped to option->rect
        // so the frame never leaves the control.
        const QRect focus = subElementRect(element == CE_RadioButton ? SE_RadioButtonFocusRect
                                                                     : SE_CheckBoxFocusRect,
                                           option, widget)
                                .adjusted(-1, -1, 1, 1)
                                .intersected(option->rect);
        // Antialiasing is off so the 1-pixel lines fall on whole pixels.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(Qt::white, 1));
        // The solid white frame goes under the dotted black one, so the gaps between the dots show
        // white on any background. Shrinking by one pixel keeps the outline inside focus.
        painter->drawRect(focus.adjusted(0, 0, -1, -1));
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->drawRect(focus.adjusted(0, 0, -1, -1));
    }
    // Restoring hands the caller's painter back with its pen, brush and hints unchanged.
    painter->restore();
}

} // namespace platform
