/*
 * A framed panel that fills itself with one colour or with a PaintShade blend, caching the shaded
 * image until the size or colour changes.
 */
#include "planner/widgets/ShadedPanel.h"

#include "planner/widgets/BackgroundGradient.h"

#include <QPainter>

ShadedPanel::ShadedPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
}

void ShadedPanel::setColour(const QColor& colour) {
    colour_ = colour;
    shade_ = QImage();
    update();
}

void ShadedPanel::setShaded(bool shaded) {
    shaded_ = shaded;
    update();
}

void ShadedPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (shaded_) {
        // A size change rebuilds the cache; setColour empties it, which also forces a rebuild.
        if (shade_.size() != size()) {
            shade_ = QImage(size(), QImage::Format_RGB32);
            PaintShade(false, shade_, colour_);
        }
        painter.drawImage(0, 0, shade_);
    } else {
        painter.fillRect(rect(), colour_);
    }
    // The painter is ended before QFrame draws its raised frame on top.
    painter.end();
    QFrame::paintEvent(event);
}
