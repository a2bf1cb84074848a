/*
 * A dialog service for tests. Tests queue answers with the answer* methods, and each dialog call
 * records a DialogCall and then takes the front answer. Every call passes through record, which
 * also runs onDialog. Calls that want an answer then pass through take, which checks the answer's
 * type against the types that dialog accepts. Mismatches are appended to problems_ rather than
 * thrown, and the dialog returns what a closed dialog would. Queries filter calls_ by kind;
 * clearCalls empties only the record and leaves queued answers and problems in place.
 */
#include "platform/ScriptedDialogService.h"

#include "platform/QtDialogService.h"

#include <algorithm>

namespace platform {

// Answers are taken strictly in queue order across all dialog kinds, so a test must queue them in
// the order the dialogs appear.
void ScriptedDialogService::answerButton(MessageButton button) {
    Answer a;
    a.type = Answer::Type::Button;
    a.button = button;
    answers_.push_back(a);
}

void ScriptedDialogService::answerText(const QString& text) {
    Answer a;
    a.type = Answer::Type::Text;
    a.text = text;
    answers_.push_back(a);
}

void ScriptedDialogService::answerFile(const QString& path) {
    Answer a;
    a.type = Answer::Type::File;
    a.text = path;
    answers_.push_back(a);
}

void ScriptedDialogService::answerColor(const QColor& color) {
    Answer a;
    a.type = Answer::Type::Color;
    a.color = color;
    answers_.push_back(a);
}

void ScriptedDialogService::answerCancel() {
    // A default Answer has type Cancel.
    answers_.push_back(Answer{});
}

// The calls keep the order in which they were recorded.
std::vector<DialogCall> ScriptedDialogService::callsOf(DialogCall::Kind kind) const {
    std::vector<DialogCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [kind](const DialogCall& c) { return c.kind == kind; });
    return out;
}

QStringList ScriptedDialogService::messageTexts() const {
    QStringList out;
    for (const DialogCall& c : callsOf(DialogCall::Kind::Message)) {
        out << c.text;
    }
    return out;
}

int ScriptedDialogService::beeps() const {
    return static_cast<int>(callsOf(DialogCall::Kind::Beep).size());
}

int ScriptedDialogService::warningSounds() const {
    return static_cast<int>(callsOf(DialogCall::Kind::WarningSound).size());
}

QStringList ScriptedDialogService::openedUrls() const {
    QStringList out;
    for (const DialogCall& c : callsOf(DialogCall::Kind::OpenUrl)) {
        out << c.text;
    }
    return out;
}

void ScriptedDialogService::clearCalls() {
    calls_.clear();
}

DialogCall& ScriptedDialogService::record(DialogCall call) {
    calls_.push_back(std::move(call));
    if (onDialog) {
        // The handler gets a copy, not a reference into calls_. A handler that opens another
        // dialog pushes onto calls_, and a reallocation would leave such a reference dangling.
        const DialogCall copy = calls_.back();
        onDialog(copy);
    }
    return calls_.back();
}

std::optional<ScriptedDialogService::Answer>
ScriptedDialogService::take(std::initializer_list<Answer::Type> accepted, const QString& what) {
    if (answers_.empty()) {
        problems_ << QStringLiteral("no answer queued for %1").arg(what);
        return std::nullopt;
    }
    // The front answer is popped even when its type is refused, so the next dialog gets the answer
    // after it. An empty queue pops nothing.
    const Answer a = answers_.front();
    answers_.pop_front();
    if (std::find(accepted.begin(), accepted.end(), a.type) == accepted.end()) {
        problems_ << QStringLiteral("answer of the wrong kind for %1").arg(what);
        return std::nullopt;
    }
    return a;
}

MessageButton ScriptedDialogService::messageBox(MessageKind kind, const QString& text,
                                                MessageButtons buttons, const QString& caption) {
    DialogCall call;
    call.kind = DialogCall::Kind::Message;
    call.messageKind = kind;
    call.text = text;
    call.buttons = buttons;
    // The caption is stored as the Qt service would show it, with the same fallback to the kind's
    // title.
    call.caption = caption.isEmpty() ? MessageKindTitle(kind) : caption;
    record(call);
    // Only a Button answer is accepted here; a queued cancel is recorded as a problem and gives
    // the escape button.
    const auto a = take({Answer::Type::Button}, QStringLiteral("message \"%1\"").arg(text));
    if (!a) {
        return EscapeButton(buttons);
    }
    // The answered button must be among those offered. Answering ButtonYes to an Ok-only box
    // records a problem and returns Ok.
    if (!(buttons & a->button)) {
        problems_ << QStringLiteral("button not offered by message \"%1\"").arg(text);
        return EscapeButton(buttons);
    }
    return a->button;
}

std::optional<QString> ScriptedDialogService::inputBox(const QString& caption,
                                                       const QString& prompt, const QString& text) {
    DialogCall call;
    call.kind = DialogCall::Kind::Input;
    call.caption = caption;
    call.text = prompt;
    call.value = text;
    record(call);
    const auto a = take({Answer::Type::Text, Answer::Type::Cancel},
                        QStringLiteral("input box \"%1\"").arg(caption));
    // A cancel and a problem both give nullopt, so a test tells them apart through problems().
    if (!a || a->type == Answer::Type::Cancel) {
        return std::nullopt;
    }
    return a->text;
}

std::optional<QString> ScriptedDialogService::openFile(const FileDialogRequest& request) {
    DialogCall call;
    call.kind = DialogCall::Kind::OpenFile;
    call.caption = request.title;
    // The whole request is kept so tests can check its filter, folder and options.
    call.file = request;
    record(call);
    const auto a = take({Answer::Type::File, Answer::Type::Cancel},
                        QStringLiteral("open dialog \"%1\"").arg(request.title));
    if (!a || a->type == Answer::Type::Cancel) {
        return std::nullopt;
    }
    return a->text;
}

std::optional<QString> ScriptedDialogService::saveFile(const FileDialogRequest& request) {
    DialogCall call;
    call.kind = DialogCall::Kind::SaveFile;
    call.caption = request.title;
    call.file = request;
    record(call);
    const auto a = take({Answer::Type::File, Answer::Type::Cancel},
                        QStringLiteral("save dialog \"%1\"").arg(request.title));
    if (!a || a->type == Answer::Type::Cancel) {
        return std::nullopt;
    }
    return a->text;
}

std::optional<QColor> ScriptedDialogService::chooseColor(const QColor& initial) {
    DialogCall call;
    call.kind = DialogCall::Kind::Color;
    // The initial colour is kept for inspection; the answer decides the result.
    call.color = initial;
    record(call);
    const auto a =
        take({Answer::Type::Color, Answer::Type::Cancel}, QStringLiteral("colour dialog"));
    if (!a || a->type == Answer::Type::Cancel) {
        return std::nullopt;
    }
    return a->color;
}

void ScriptedDialogService::beep() {
    DialogCall call;
    call.kind = DialogCall::Kind::Beep;
    // Sounds are only recorded and take no answer from the queue.
    record(call);
}

void ScriptedDialogService::warningSound() {
    DialogCall call;
    call.kind = DialogCall::Kind::WarningSound;
    record(call);
}

bool ScriptedDialogService::openUrl(const QUrl& url) {
    DialogCall call;
    call.kind = DialogCall::Kind::OpenUrl;
    call.text = url.toString();
    record(call);
    // A test sets urlOpens to false to act out a failed open; no answer is taken.
    return urlOpens;
}

} // namespace platform
