#pragma once
#include "platform/PlatformExport.h"

#include <QUrl>

namespace platform {

// The web pages the program and its libraries open.
enum class WebPage : int {
    OnlineHelp = 5, // the online help
    SocialPage = 6, // the product's page on the social network
};

// The program sets the addresses at start; until then a page has no address.
TAVIXPLATFORM_EXPORT void SetWebPageAddress(WebPage page, const QUrl& address);
TAVIXPLATFORM_EXPORT QUrl WebPageAddress(WebPage page);
// Asks the shell (through the dialog service) to open the page; when the page has no address
// or the shell refused it, the user is told so and the result is false.
TAVIXPLATFORM_EXPORT bool OpenWebPage(WebPage page);
// Asks the shell to open the address; when it could not, the user is told so (the same notice
// as OpenWebPage's) and the result is false.
TAVIXPLATFORM_EXPORT bool OpenAddress(const QUrl& address);
// The notice: "<address or file> could not be opened: no web browser took it."
TAVIXPLATFORM_EXPORT QString NotOpenedText(const QUrl& address);

} // namespace platform
