/*
 * Holds the single process-wide DialogService: Dialogs creates the Qt one on first use, and
 * InstallDialogService swaps in another and hands back the one it replaced.
 */
#include "platform/DialogService.h"

#include "platform/QtDialogService.h"

namespace platform {
namespace {

std::unique_ptr<DialogService>& Installed() {
    static std::unique_ptr<DialogService> service;
    return service;
}

} // namespace

DialogService::~DialogService() = default;

DialogService& Dialogs() {
    auto& service = Installed();
    // This also runs after InstallDialogService(nullptr), so the Qt service comes back at the next
    // call.
    if (!service) {
        service = std::make_unique<QtDialogService>();
    }
    return *service;
}

std::unique_ptr<DialogService> InstallDialogService(std::unique_ptr<DialogService> service) {
    // The returned pointer is empty when no service had been created or installed yet.
    auto previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

QString MessageKindTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirm");
    }
    // Reached only for a value outside the four kinds, which gets an empty title.
    return {};
}

} // namespace platform
