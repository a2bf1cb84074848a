#pragma once
#include "platform/PlatformExport.h"

#include <QUrl>

namespace platform {

// Hands the address to the desktop's default handler (the web browser for http and https,
// the registered viewer for a local file); false when no handler took it.
TAVIXPLATFORM_EXPORT bool OpenUrlWithShell(const QUrl& url);

} // namespace platform
