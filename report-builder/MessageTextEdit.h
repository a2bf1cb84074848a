#pragma once
#include <QPlainTextEdit>

namespace quenta::reports {

// A plain text field for the personal message: it refuses characters the message file cannot
// hold and text beyond its limit (counted as stored, a line break as two characters), with
// the default beep. Tab moves the focus on.
class MessageTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MessageTextEdit(QWidget* parent = nullptr);

    void setMaxStoredLength(int length) { maxStoredLength_ = length; }
    // Inserts the text at the caret, replacing the selection, as far as the limit allows;
    // false when nothing could be inserted.
    bool insertLimited(const QString& text);

    static int StoredLength(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int maxStoredLength_ = 2000;
};

} // namespace quenta::reports
