#pragma once
#include "platform/PlatformExport.h"

#include <QProxyStyle>

namespace platform {

// The application's style with pictures of its own where the toolkit has only small bitmaps
// (the pictures of message boxes): drawn, they are sharp at any screen scale. The focus shows
// as a ring that stands out on any background: a dark ring inside a focused button, a black
// and white frame around a focused option or check box.
class TAVIXPLATFORM_EXPORT SharpStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace platform
