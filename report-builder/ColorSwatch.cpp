/*
 * Paints a framed panel in one Windows colour value and keeps its accessible name in step with
 * that colour and its purpose. It turns mouse and key input into clicked and doubleClicked
 * signals. setWinColor and setPurpose both rebuild the name. A click needs the left button to be
 * both pressed and released inside the widget.
 */
#include "report-builder/ColorSwatch.h"

#include "platform/report/ReportTypes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace quenta::reports {

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // Without focus the keyboard path is unreachable; a form that wants it must raise the focus
    // policy.
    setFocusPolicy(Qt::NoFocus);
    updateName();
}

void ColorSwatch::setWinColor(std::int32_t color) {
    color_ = color;
    updateName();
    update();
}

void ColorSwatch::setPurpose(const QString& purpose) {
    purpose_ = purpose;
    updateName();
}

void ColorSwatch::updateName() {
    // For example, the default value 16777215 gives red, green and blue of 255 each, named
    // #FFFFFF.
    const QString colour = platform::report::FromWinColor(color_).name().toUpper();
    setAccessibleName(purpose_.isEmpty() ? colour : purpose_ + QStringLiteral(": ") + colour);
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), platform::report::FromWinColor(color_));
        if (hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = contentsRect().adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
    QFrame::paintEvent(event);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // A press that began elsewhere, or a release outside the rect, emits nothing; pressed_ is
    // reset either way.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}

void ColorSwatch::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
}

void ColorSwatch::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // These keys emit doubleClicked, not clicked, so they reach whatever a double-click opens.
        emit doubleClicked();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

} // namespace quenta::reports
