#pragma once
#include "platform/DialogService.h"

namespace platform {

// The dialog service on Qt's standard dialogs, parented to the active window.
class TAVIXPLATFORM_EXPORT QtDialogService : public DialogService {
public:
    MessageButton messageBox(MessageKind kind, const QString& text, MessageButtons buttons,
                             const QString& caption = {}) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& text) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    void beep() override;
    void warningSound() override;
    bool openUrl(const QUrl& url) override;
};

// A '|'-separated filter ("Plans (*.qnta)|*.qnta|All|*.*") in the form of Qt's file dialogs
// ("Plans (*.qnta);;All (*.*)").
TAVIXPLATFORM_EXPORT QString QtFileFilter(const QString& pipeFilter);

// The button a box answers when it is closed without a choice.
TAVIXPLATFORM_EXPORT MessageButton EscapeButton(MessageButtons buttons);

} // namespace platform
