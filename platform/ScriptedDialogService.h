#pragma once
#include "platform/DialogService.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace platform {

// One dialog, sound or web page the program asked for.
struct DialogCall {
    enum class Kind { Message, Input, OpenFile, SaveFile, Color, Beep, WarningSound, OpenUrl };
    Kind kind = Kind::Beep;
    MessageKind messageKind = MessageKind::Information;
    MessageButtons buttons = 0;
    QString caption; // message box title as shown, input box caption
    QString text;    // message text, input prompt, address of a web page
    QString value;   // text an input box starts with
    FileDialogRequest file;
    QColor color;
};

// A dialog service for tests: answers from a queue filled beforehand and records every call.
// A call with no answer queued (or an answer of the wrong kind) is recorded as a problem and
// answered as if the user had closed the dialog.
class TAVIXPLATFORM_EXPORT ScriptedDialogService : public DialogService {
public:
    void answerButton(MessageButton button);
    void answerText(const QString& text);
    void answerFile(const QString& path);
    void answerColor(const QColor& color);
    void answerCancel(); // input box, file or colour dialog closed with Cancel

    const std::vector<DialogCall>& calls() const { return calls_; }
    // The calls of one kind, in order.
    std::vector<DialogCall> callsOf(DialogCall::Kind kind) const;
    QStringList messageTexts() const;
    int beeps() const;
    int warningSounds() const;
    QStringList openedUrls() const;
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    const QStringList& problems() const { return problems_; }
    void clearCalls();

    // Runs when a dialog appears, before it is answered (to look at the screen behind it).
    std::function<void(const DialogCall&)> onDialog;
    // What openUrl reports back.
    bool urlOpens = true;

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

private:
    struct Answer {
        enum class Type { Button, Text, File, Color, Cancel };
        Type type = Type::Cancel;
        MessageButton button = ButtonOk;
        QString text;
        QColor color;
    };
    DialogCall& record(DialogCall call);
    std::optional<Answer> take(std::initializer_list<Answer::Type> accepted, const QString& what);

    std::deque<Answer> answers_;
    std::vector<DialogCall> calls_;
    QStringList problems_;
};

} // namespace platform
