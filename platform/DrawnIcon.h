#pragma once
#include "platform/PlatformExport.h"

#include <QIcon>
#include <QSize>

#include <functional>

class QPainter;

namespace platform {

// An icon drawn by `draw` on a canvas of `size` logical pixels. It is rendered for every
// common screen scale (1x to 3x), so that it stays sharp on high-density screens.
TAVIXPLATFORM_EXPORT QIcon DrawnIcon(QSize size, const std::function<void(QPainter&)>& draw);

// The picture of `icon` for a label on `widget`'s screen: `size` logical pixels, rendered at
// the screen's scale.
TAVIXPLATFORM_EXPORT QPixmap ScreenPixmap(const QIcon& icon, QSize size, const QWidget* widget);

} // namespace platform
