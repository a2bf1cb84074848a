/*
 * Implements the dialog service with Qt's standard modal dialogs, parented to the current modal
 * dialog or else to the active window. A dialog closed without a choice returns nullopt, or for a
 * message box the escape button. Message boxes use one table to map between the program's button
 * flags and Qt's standard buttons, both to add buttons and to turn the clicked one back into a
 * flag. File dialogs take '|'-separated filters, which QtFileFilter converts. URLs open through
 * OpenUrlWithShell, with a callback that shows NotOpenedText in an information box.
 */
#include "platform/QtDialogService.h"

#include "platform/Beep.h"
#include "platform/UrlOpener.h"
#include "platform/WebPages.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace platform {
namespace {

// A modal dialog wins over the active window, so a box opened from inside another dialog stays in
// front of it. The result can be null when no window is active.
QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enum's four kinds.
    return QMessageBox::NoIcon;
}

std::optional<QString> RunFileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(DialogParent(), request.title, request.initialFolder,
                       QtFileFilter(request.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (request.chooseFolder) {
        // This overrides the file mode set just above, so the two steps must stay in this order.
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    }
    // The Qt option is the negation: to confirm overwrites is to leave DontConfirmOverwrite off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.defaultExtension.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultExtension);
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    // Cancel and an empty selection both give nullopt; otherwise only the first selected file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

// Cancel wins over No, and Ok is the fallback even when Ok is not offered: Yes|No gives No, and
// Yes alone gives Ok.
MessageButton EscapeButton(MessageButtons buttons) {
    if (buttons & ButtonCancel) {
        return ButtonCancel;
    }
    if (buttons & ButtonNo) {
        return ButtonNo;
    }
    return ButtonOk;
}

QString QtFileFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // The parts are read in pairs of description and patterns, and a trailing description with no
    // patterns is dropped. "Text|*.txt;*.md" becomes "Text (*.txt *.md)", since Qt separates
    // patterns with spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already ends with its pattern list is kept as it is, so the list is
        // not shown twice.
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))) {
            filters << description;
        } else {
            filters << description + QLatin1String(" (") + patterns + QLatin1Char(')');
        }
    }
    return filters.join(QLatin1String(";;"));
}

MessageButton QtDialogService::messageBox(MessageKind kind, const QString& text,
                                          MessageButtons buttons, const QString& caption) {
    QMessageBox box(IconOf(kind), caption.isEmpty() ? MessageKindTitle(kind) : caption, text,
                    QMessageBox::NoButton, DialogParent());
    struct Pair {
        MessageButton ours;
        QMessageBox::StandardButton qt;
    };
    // The order of this table is the order in which the buttons are added.
    const Pair pairs[] = {{ButtonYes, QMessageBox::Yes},
                          {ButtonNo, QMessageBox::No},
                          {ButtonOk, QMessageBox::Ok},
                          {ButtonCancel, QMessageBox::Cancel}};
    for (const Pair& p : pairs) {
        if (buttons & p.ours) {
            box.addButton(p.qt);
        }
    }
    const MessageButton escape = EscapeButton(buttons);
    for (const Pair& p : pairs) {
        // An escape button is set only if it is offered; a box with Yes alone gets none.
        if (p.ours == escape && (buttons & p.ours)) {
            box.setEscapeButton(p.qt);
        }
    }
    box.exec();
    // If no offered button was clicked, clicked matches no pair and the escape button is returned.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Pair& p : pairs) {
        if (p.qt == clicked) {
            return p.ours;
        }
    }
    return escape;
}

std::optional<QString> QtDialogService::inputBox(const QString& caption, const QString& prompt,
                                                 const QString& text) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(DialogParent(), caption, prompt, QLineEdit::Normal, text, &ok);
    // Only a cancelled box gives nullopt; an accepted empty text returns an empty string.
    if (!ok) {
        return std::nullopt;
    }
    return answer;
}

std::optional<QString> QtDialogService::openFile(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<QString> QtDialogService::saveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<QColor> QtDialogService::chooseColor(const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, DialogParent());
    // Qt returns an invalid colour when the dialog is cancelled.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return chosen;
}

void QtDialogService::beep() {
    SystemBeep();
}

void QtDialogService::warningSound() {
    // The warning sound uses the same system beep as beep().
    SystemBeep();
}

bool QtDialogService::openUrl(const QUrl& url) {
    // An opener that starts and then finds no browser is told of like one that did not start.
    return OpenUrlWithShell(url, [url] {
        Dialogs().messageBox(MessageKind::Information, NotOpenedText(url), ButtonOk);
    });
}

} // namespace platform
