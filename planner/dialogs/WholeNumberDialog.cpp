/*
 * Asks for a whole number in a small fixed-size dialog whose field accepts only ASCII digits and
 * editing keys. The constructor puts the starting value in the field and selects it, so typing
 * replaces it. eventFilter is installed on the field and swallows every other printable key with a
 * beep. AskInteger runs the dialog modally and converts the field with toInt, writing `value` only
 * when that succeeds.
 */
#include "planner/dialogs/WholeNumberDialog.h"

#include "platform/DialogService.h"
#include "ui_WholeNumberDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// With no parent given, the active window becomes the parent.
TGetIntDlg::TGetIntDlg(const QString& caption, const QString& labelText, int maxLength, int value,
                       QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()),
      ui(std::make_unique<Ui::TGetIntDlg>()) {
    setObjectName(QStringLiteral("GetIntDlg"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    setFixedSize(size());

    lblPrompt = ui->lblPrompt;
    lblPrompt->setText(labelText);
    EditValue = ui->EditValue;
    EditValue->setText(QString::number(value));
    // maxLength caps how many digits can be typed; a number still too large for int fails toInt in
    // AskInteger.
    EditValue->setMaxLength(maxLength);
    EditValue->installEventFilter(this);

    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    EditValue->selectAll();
    EditValue->setFocus();
}

TGetIntDlg::~TGetIntDlg() = default;

QString TGetIntDlg::text() const {
    return EditValue->text();
}

bool TGetIntDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditValue && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // The unicode() < 128 test keeps out digits of other scripts, so only 0 through 9 count.
        const bool digit = typed.size() == 1 && typed[0].isDigit() && typed[0].unicode() < 128;
        // Selecting the number to type over it, and deleting it, bring in no other character.
        if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy)) {
            return false;
        }
        switch (key->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // These keys go on to the field and from there to the dialog, so deleting, OK, Cancel
            // and focus moves keep working.
            return false;
        default:
            break;
        }
        // Keys that bring no text, such as arrows or Home, fall through to the normal handling
        // below.
        if (!typed.isEmpty() && !digit) {
            platform::Dialogs().beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool AskInteger(const QString& caption, const QString& labelText, int maxLength, int& value) {
    TGetIntDlg dialog(caption, labelText, maxLength, value);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    bool number = false;
    // toInt fails on an empty field, or on more digits than int can hold when maxLength allows
    // them; either way `value` stays as it was.
    const int typed = dialog.text().toInt(&number);
    if (!number) {
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            QStringLiteral("'%1' is not a valid integer value.").arg(dialog.text()),
            platform::ButtonOk);
        // After the error message the result is false, the same as for Cancel.
        return false;
    }
    value = typed;
    return true;
}
