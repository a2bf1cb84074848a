/*
 * Keeps a table from each web page to its address, and opens pages or addresses through the dialog
 * service; when the address is empty or invalid, or the service refuses it, the user gets the
 * notice NotOpenedText builds.
 */
#include "platform/WebPages.h"

#include "platform/DialogService.h"

#include <map>

namespace platform {
namespace {

// A function-local static, so the table exists on first use, whenever that comes.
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
    // A page never set gives an empty QUrl, which OpenAddress then reports as not opened.
    return it == Addresses().end() ? QUrl() : it->second;
}

bool OpenWebPage(WebPage page) {
    return OpenAddress(WebPageAddress(page));
}

bool OpenAddress(const QUrl& address) {
    if (address.isValid() && !address.isEmpty() && Dialogs().openUrl(address)) {
        return true;
    }
    Dialogs().messageBox(MessageKind::Information, NotOpenedText(address), ButtonOk);
    return false;
}

QString NotOpenedText(const QUrl& address) {
    const QString where = address.isEmpty() ? QStringLiteral("The page")
                                            : address.toDisplayString(QUrl::PreferLocalFile);
    return where + QStringLiteral(" could not be opened: no web browser took it.");
}

} // namespace platform
