#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace platform {

bool OpenUrlWithShell(const QUrl& url) {
    if (!url.isValid() || url.isEmpty()) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace platform
