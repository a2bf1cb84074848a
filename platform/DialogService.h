#pragma once
#include "platform/PlatformExport.h"

#include <QColor>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace platform {

// The four kinds of standard message box.
enum class MessageKind { Error, Warning, Information, Confirmation };

// Buttons of a message box; a box shows a fixed set of them, combined with |.
enum MessageButton : unsigned {
    ButtonOk = 0x01,
    ButtonCancel = 0x02,
    ButtonYes = 0x04,
    ButtonNo = 0x08,
};
using MessageButtons = unsigned;

// What a file dialog shows and allows. The filter is written as pairs of description and
// pattern separated by '|': "Plan files (*.qnta)|*.qnta|Old plans (*.tvx)|*.tvx".
struct FileDialogRequest {
    QString title;
    QString filter;
    QString initialFolder;
    QString fileName;
    QString defaultExtension; // without the point; appended to a name typed without one
    bool fileMustExist = false;
    bool confirmOverwrite = false;
    // openFile picks a folder instead of a file (the filter is not used).
    bool chooseFolder = false;
};

// The modal interaction of the program: message boxes, input boxes, file and colour dialogs,
// sounds and the shell's web browser. Screens never open these directly, so that tests can
// put a scripted service in place and see every text and beep.
class TAVIXPLATFORM_EXPORT DialogService {
public:
    virtual ~DialogService();

    // Returns the button pressed; closing the box counts as Cancel when the box has one,
    // else No, else OK. An empty caption gives the kind's usual title.
    virtual MessageButton messageBox(MessageKind kind, const QString& text, MessageButtons buttons,
                                     const QString& caption = {}) = 0;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                            const QString& text) = 0;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    virtual void beep() = 0;
    virtual void warningSound() = 0;
    // Asks the shell to open the address; false when it could not.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The service in use: the Qt one unless another was installed.
TAVIXPLATFORM_EXPORT DialogService& Dialogs();
// Puts a service in place and returns the one it replaces (nullptr for the built-in one).
TAVIXPLATFORM_EXPORT std::unique_ptr<DialogService>
InstallDialogService(std::unique_ptr<DialogService> service);

// The usual title of a message box of the kind.
TAVIXPLATFORM_EXPORT QString MessageKindTitle(MessageKind kind);

} // namespace platform
