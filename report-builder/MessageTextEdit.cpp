/*
 * Guards the message field: typed keys, Enter, and pasted or dropped text all go through
 * insertLimited. It turns CR LF and CR into LF, drops characters Windows-1252 cannot hold, and
 * trims the text to the room left under maxStoredLength_.
 */
#include "report-builder/MessageTextEdit.h"

#include "core/plan/Win1252.h"
#include "platform/DialogService.h"

#include <QKeyEvent>
#include <QMimeData>

namespace quenta::reports {

namespace {

QString KeepStorable(const QString& text) {
    QString kept;
    for (const char32_t c : text.toUcs4()) {
        // Keeps LF and printable characters only: tab, CR, other control codes and DEL are
        // dropped.
        if (c == '\n' || (c >= 0x20 && c != 0x7F && IsWin1252Representable(c))) {
            kept += QString::fromUcs4(&c, 1);
        }
    }
    return kept;
}

} // namespace

MessageTextEdit::MessageTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

int MessageTextEdit::StoredLength(const QString& text) {
    // Each LF counts twice because it is stored as CR LF; for example "a\nb" has a stored length
    // of 4.
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

bool MessageTextEdit::insertLimited(const QString& text) {
    QString wanted = KeepStorable(QString(text)
                                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                      .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QTextCursor cursor = textCursor();
    const QString selected =
        cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // The selection counts as freed, since the insert replaces it. For example, with a limit of
    // 2000, 1990 stored and 4 selected, room is 14.
    const int room = maxStoredLength_ - (StoredLength(toPlainText()) - StoredLength(selected));
    // Trims from the end one character at a time until the rest fits.
    while (!wanted.isEmpty() && StoredLength(wanted) > room) {
        wanted.chop(1);
    }
    if (wanted.isEmpty()) {
        if (!text.isEmpty()) {
            platform::Dialogs().beep();
        }
        return false;
    }
    cursor.insertText(wanted);
    setTextCursor(cursor);
    // Beeps when fewer characters go in than the caller passed.
    if (wanted.size() < text.size()) {
        platform::Dialogs().beep();
    }
    return true;
}

void MessageTextEdit::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Keys with Ctrl, Alt or Meta keep the base behaviour, so copy, undo and other shortcuts still
    // work.
    if (!isReadOnly() && !(event->modifiers() & commands)) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            insertLimited(QStringLiteral("\n"));
            return;
        }
        const QString typed = event->text();
        // Keys whose text starts with a control character, such as Backspace or Tab, fall through
        // to the base class.
        if (!typed.isEmpty() && typed.front() >= QChar(0x20) && typed.front() != QChar(0x7F)) {
            insertLimited(typed);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MessageTextEdit::insertFromMimeData(const QMimeData* source) {
    // Data without text is ignored rather than handed to the base class.
    if (source && source->hasText()) {
        insertLimited(source->text());
    }
}

} // namespace quenta::reports
