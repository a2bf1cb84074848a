#pragma once
#include "platform/PlatformExport.h"

#include <QProxyStyle>

namespace platform {

// The application's style with pictures of its own where the toolkit has only small bitmaps
// (the pictures of message boxes): drawn, they are sharp at any screen scale.
class TAVIXPLATFORM_EXPORT SharpStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace platform
