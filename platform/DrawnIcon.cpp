/*
 * Renders a caller's drawing routine into one icon holding a pixmap for each of several screen
 * scales, and picks the pixmap that matches a widget's scale when the icon is shown.
 */
#include "platform/DrawnIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace platform {

QIcon DrawnIcon(QSize size, const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (const qreal scale : {1.0, 1.5, 2.0, 3.0}) {
        // Pixel sizes round up, so a 15x15 icon at 1.5 becomes a 23x23 pixmap. The painter's scale
        // lets `draw` always work in logical coordinates.
        const QSize pixels(static_cast<int>(std::ceil(size.width() * scale)),
                           static_cast<int>(std::ceil(size.height() * scale)));
        QPixmap pixmap(pixels);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap ScreenPixmap(const QIcon& icon, QSize size, const QWidget* widget) {
    // Without a widget the 1.0 scale is used.
    return icon.pixmap(size, widget ? widget->devicePixelRatioF() : 1.0);
}

} // namespace platform
