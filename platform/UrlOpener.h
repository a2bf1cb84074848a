#pragma once
#include "platform/PlatformExport.h"

#include <QUrl>

#include <functional>

namespace platform {

// Hands the address to the desktop's default handler (the web browser for http and https,
// the registered viewer for a local file); false when no handler took it. Where the desktop's
// opener (xdg-open) is used, it is started on its own and its exit status is watched without
// blocking: when it ends with a failure (no browser, say), `failed` runs then, on the event
// loop. The opener outlives the program when it runs on (it may be the browser itself).
TAVIXPLATFORM_EXPORT bool OpenUrlWithShell(const QUrl& url, std::function<void()> failed = {});

} // namespace platform
