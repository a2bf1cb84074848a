#include "WebPages.h"

#include "DialogService.h"

#include <map>

namespace platform {
namespace {

std::map<WebPage, QUrl>& Addresses() {
    static std::map<WebPage, QUrl> addresses;
    return addresses;
}

} // namespace

void SetWebPageAddress(WebPage page, const QUrl& address) {
    Addresses()[page] = address;
}

QUrl WebPageAddress(WebPage page) {
    const auto it = Addresses().find(page);
    return it == Addresses().end() ? QUrl() : it->second;
}

bool OpenWebPage(WebPage page) {
    const QUrl address = WebPageAddress(page);
    if (!address.isValid() || address.isEmpty()) {
        return false;
    }
    return Dialogs().openUrl(address);
}

} // namespace platform
