/*
 * Edits one creditor entry (name, rate, balance, payment, and card or loan) in a modal dialog.
 * EditCreditor fills the fields from entry_, or clears them in add mode, then runs the dialog. One
 * event filter serves the four fields and their labels. It screens typed keys, handles Enter and
 * Esc in each field and normalizes a field's text when focus leaves it; lastAccepted_ holds the
 * text Esc restores. btnOKClick checks the name, zero amounts, a payment above the balance and the
 * minimum payment, in that order. At the first failure it stops at the field concerned; only when
 * all pass does it write entry_ and accept.
 */
#include "planner/dialogs/CreditorDialog.h"

#include "core/plan/CreditorEntryRules.h"
#include "core/plan/MoneyText.h"
#include "planner/dialogs/LargePaymentQuestion.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"
#include "platform/WebPages.h"
#include "ui_CreditorDialog.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Amounts up to 999,999,999.99: beyond that the plan's figures could no longer be held to
// the cent. The form lets the amount fields take 15 characters.
constexpr int kAmountWholeDigits = 9;

// Both the OK checks and the stored entry take their numbers from the field text through this
// parse.
double Read(const QLineEdit* field) {
    return quenta::ReadPlainDecimal(S(field->text()));
}

bool IsDigitKey(const QString& text) {
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

// The field's text as it would be after typing `typed` at the cursor.
QString TextAfterTyping(const QLineEdit* field, const QString& typed) {
    // A selection is replaced by the typed text. For example, "12.5" with "2" selected and "9"
    // typed gives "19.5".
    QString text = field->text();
    if (field->hasSelectedText()) {
        text.remove(field->selectionStart(), field->selectedText().size());
        return text.insert(field->selectionStart(), typed);
    }
    return text.insert(field->cursorPosition(), typed);
}

} // namespace

TCreditorInfo::TCreditorInfo(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TCreditorInfo>()) {
    setObjectName(QStringLiteral("CreditorInfo"));
    setProperty("helpSection", QStringLiteral("creditor")); // where F1 opens the guide
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    setFixedSize(size());
    build();
    // One large-payment question is created per dialog and reused by every VerifyLargePayment
    // call.
    largePayment_ = new TLargePayment(this);
}

TCreditorInfo::~TCreditorInfo() = default;

// Takes the widgets of the form and wires them up.
void TCreditorInfo::build() {
    lblCaption = ui->lblCaption;
    QFont captionFont = lblCaption->font(); // bold in the form
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.25);
    lblCaption->setFont(captionFont);

    EditName = ui->EditName;
    EditApr = ui->EditApr;
    EditBal = ui->EditBal;
    EditPmt = ui->EditPmt;
    // The form limits the name to 12 characters, the rate to five (at most 99.99: two digits
    // before the point, kept by the typing rules) and the amounts to 15. The number fields
    // take no context menu and no drops: only typed digits and one point get into them.
    const std::pair<QLabel*, QLineEdit*> rows[] = {{ui->lblName, EditName},
                                                   {ui->lblApr, EditApr},
                                                   {ui->lblBal, EditBal},
                                                   {ui->lblPmt, EditPmt}};
    for (const auto& [label, field] : rows) {
        // The same filter watches labels and fields; labelFields_ tells the two apart.
        label->installEventFilter(this); // a click on the label goes to its field
        field->installEventFilter(this);
        labelFields_[label] = field;
    }
    connect(EditName, &QLineEdit::textEdited, this, &TCreditorInfo::EditNameEdited);
    connect(EditApr, &QLineEdit::textEdited, this, &TCreditorInfo::EditAprEdited);

    EntryRadioBtn = ui->EntryRadioBtn;
    rbCreditCard = ui->rbCreditCard;
    rbLoanMortgage = ui->rbLoanMortgage;

    btnOK = ui->btnOK;
    btnCancel = ui->btnCancel;
    btnHelp = ui->btnHelp;
    connect(btnOK, &QPushButton::clicked, this, &TCreditorInfo::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, &TCreditorInfo::btnHelpClick);
}

void TCreditorInfo::changeEvent(QEvent* event) {
    // setupUi sets the title before build assigns lblCaption, so the pointer is checked first.
    if (event->type() == QEvent::WindowTitleChange && lblCaption) {
        lblCaption->setText(windowTitle());
    }
    QDialog::changeEvent(event);
}

bool TCreditorInfo::EditCreditor() {
    if (addMode_) {
        // In add mode, fields and their Esc values start empty, and the kind defaults to credit
        // card.
        for (QLineEdit* field : {EditName, EditApr, EditBal, EditPmt}) {
            field->clear();
            lastAccepted_[field].clear();
        }
        entry_.kind = 1;
        rbCreditCard->setChecked(true);
    } else {
        EditName->setText(entry_.name);
        lastAccepted_[EditName] = EditName->text();
        const std::pair<QLineEdit*, double> numbers[] = {
            {EditApr, entry_.apr}, {EditBal, entry_.balance}, {EditPmt, entry_.payment}};
        for (const auto& [field, value] : numbers) {
            // Existing numbers are shown through EditFieldText, and that text becomes the value
            // Esc restores.
            field->setText(Q(quenta::EditFieldText(value)));
            lastAccepted_[field] = field->text();
        }
        (entry_.kind == 1 ? rbCreditCard : rbLoanMortgage)->setChecked(true);
    }
    // Buttons are re-enabled in case an earlier OK left them off.
    setButtonsEnabled(true);
    focusField(EditName);
    return exec() == QDialog::Accepted;
}

int TCreditorInfo::VerifyLargePayment(const QString& name, double payment, double balance,
                                      double apr) {
    return largePayment_->VerifyLargePayment(name, payment, balance, apr);
}

bool TCreditorInfo::eventFilter(QObject* watched, QEvent* event) {
    // A press on a label moves focus to its field and is consumed; other label events pass on.
    if (auto it = labelFields_.find(watched); it != labelFields_.end()) {
        if (event->type() == QEvent::MouseButtonPress) {
            focusField(it->second);
            return true;
        }
        return false;
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return field == EditName ? nameKeyPress(key) : numberKeyPress(field, key);
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or a popup, such as the input and message boxes OK opens,
        // does not normalize the field. Neither does a move to Cancel, so cancelling leaves the
        // text untouched.
        const bool leftTheWindow =
            reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (!leftTheWindow && QApplication::focusWidget() != btnCancel) {
            leaveField(field);
        }
    }
    return false;
}

bool TCreditorInfo::nameKeyPress(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        lastAccepted_[EditName] = EditName->text();
        focusField(EditApr);
        return true;
    case Qt::Key_Escape:
        EditName->setText(lastAccepted_[EditName]);
        EditName->selectAll();
        return true;
    default:
        break;
    }
    const QString typed = event->text();
    // Control characters, DEL and Ctrl shortcuts count as not printable, so Ctrl+C and the like
    // still reach the field.
    const bool printable = !typed.isEmpty() && typed[0] >= QLatin1Char(' ') &&
                           typed[0] != QChar(0x7F) && !(event->modifiers() & Qt::ControlModifier);
    if (printable && KeepWin1252(typed) != typed) {
        platform::Dialogs().beep();
        return true;
    }
    return false;
}

bool TCreditorInfo::numberKeyPress(QLineEdit* field, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        lastAccepted_[field] = field->text();
        focusField(nextField(field));
        return true;
    case Qt::Key_Escape:
        field->setText(lastAccepted_[field]);
        field->selectAll();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    // These keys edit or move focus and always pass through unfiltered.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.isEmpty()) {
        return false; // cursor keys, Home, End, Shift and the like
    }
    bool accept = false;
    if (IsDigitKey(typed)) {
        const QString after = TextAfterTyping(field, typed);
        // Example: the rate field holds "12" and "5" is typed; "125" has three digits and no
        // point, so the key is refused with a beep and the cursor sits after "12".
        if (field == EditApr && !after.contains(QLatin1Char('.')) && after.size() > 2) {
            // At most two digits before the point; the cursor waits after the second.
            field->setCursorPosition(2);
        } else if (field != EditApr &&
                   after.section(QLatin1Char('.'), 0, 0).size() > kAmountWholeDigits) {
            accept = false;
        } else {
            // Otherwise the form's maximum length is the limit: 15 for amounts and five for the
            // rate.
            accept = after.size() <= field->maxLength();
        }
    } else if (typed == QLatin1String(".")) {
        // A point is taken only once per field and only while the text stays within its maximum
        // length.
        accept = !field->text().contains(QLatin1Char('.')) &&
                 TextAfterTyping(field, typed).size() <= field->maxLength();
    }
    if (!accept) {
        platform::Dialogs().beep();
        return true;
    }
    return false;
}

void TCreditorInfo::EditNameEdited(const QString& text) {
    bool refused = false;
    QString kept = KeepWin1252(text, &refused);
    // Leading spaces are stripped as well and count as refused, so the name never starts with a
    // space.
    if (kept.startsWith(QLatin1Char(' '))) {
        refused = true;
        while (kept.startsWith(QLatin1Char(' '))) {
            kept.remove(0, 1);
        }
    }
    if (refused) {
        // The cursor moves back by the number of characters removed, and never below 0.
        const int cursor = EditName->cursorPosition() - static_cast<int>(text.size() - kept.size());
        EditName->setText(kept);
        EditName->setCursorPosition(std::max(0, cursor));
        platform::Dialogs().beep();
    }
}

void TCreditorInfo::EditAprEdited(const QString& text) {
    // A point deleted from "12.50" would leave four digits before it: keep the first two.
    if (!text.contains(QLatin1Char('.')) && text.size() > 2) {
        EditApr->setText(text.left(2));
        EditApr->setCursorPosition(2);
        platform::Dialogs().beep();
    }
}

void TCreditorInfo::leaveField(QLineEdit* field) {
    if (field == EditName) {
        // The name loses its trailing spaces, and that text becomes what Esc restores. The number
        // fields are reformatted without updating their Esc text.
        EditName->setText(Q(quenta::TrimTrailing(S(EditName->text()))));
        lastAccepted_[EditName] = EditName->text();
    } else if (field == EditApr) {
        EditApr->setText(Q(quenta::NormalizedAprText(S(EditApr->text()))));
    } else {
        field->setText(Q(quenta::NormalizedAmountText(S(field->text()))));
    }
}

void TCreditorInfo::focusField(QLineEdit* field) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

QLineEdit* TCreditorInfo::nextField(QLineEdit* field) const {
    // Enter moves from rate to balance to payment, and from payment back to the name. The name
    // field's own Enter goes to the rate.
    if (field == EditApr) {
        return EditBal;
    }
    if (field == EditBal) {
        return EditPmt;
    }
    return EditName;
}

void TCreditorInfo::setButtonsEnabled(bool enabled) {
    for (QPushButton* b : {btnOK, btnCancel, btnHelp}) {
        b->setEnabled(enabled);
    }
}

bool TCreditorInfo::askForAmount(QLineEdit* field, const QString& caption, const QString& prompt) {
    // The question is asked only when the amount rounds to zero cents. It returns true so that OK
    // stops and the user confirms again.
    if (quenta::RoundCentsEven(Read(field)) != 0) {
        return false;
    }
    const auto answer = platform::Dialogs().inputBox(caption, prompt, QString());
    QString text = Q(quenta::NormalizedAmountText(S(answer.value_or(QString()))));
    // An answer with more than nine whole digits becomes 0.00, so the next OK asks again.
    if (text.section(QLatin1Char('.'), 0, 0).size() > kAmountWholeDigits) {
        platform::Dialogs().beep(); // too large for the plan: asked again at the next OK
        text = QStringLiteral("0.00");
    }
    field->setText(text);
    focusField(field);
    return true;
}

void TCreditorInfo::btnOKClick() {
    // A field that still has the focus is left now, as a click on OK would have left it.
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        focused && focused->window() == this) {
        leaveField(focused);
    }
    const bool creditCard = rbCreditCard->isChecked();
    // The minimum-payment check is computed here from the current text and used only after the
    // name and amount steps pass.
    const quenta::MinimumPaymentCheck check =
        quenta::CheckMinimumPayment(Read(EditBal), Read(EditPmt), Read(EditApr), creditCard);
    for (QLineEdit* field : {EditApr, EditBal, EditPmt}) {
        if (field->text().isEmpty()) {
            field->setText(QStringLiteral("0.00"));
        }
    }

    // Only the first maxLength characters count. A blank name is asked for in an input box, and
    // the user must press OK again.
    if (EditName->text().left(EditName->maxLength()).trimmed().isEmpty()) {
        setButtonsEnabled(false);
        platform::Dialogs().beep();
        const auto answer = platform::Dialogs().inputBox(
            QStringLiteral("The Creditor Name can not be blank"),
            QStringLiteral("Please enter a Creditor Name."), QString());
        const QString name =
            KeepWin1252(answer.value_or(QString()).left(EditName->maxLength())).trimmed();
        EditName->setText(name);
        lastAccepted_[EditName] = name;
        setButtonsEnabled(true);
        focusField(EditName);
        return;
    }
    // When a name check is set, any message it returns refuses the name and is shown as an error.
    if (nameCheck_) {
        if (const auto why = nameCheck_(Q(quenta::TrimTrailing(S(EditName->text()))))) {
            platform::Dialogs().beep();
            platform::Dialogs().messageBox(platform::MessageKind::Error, *why, platform::ButtonOk);
            focusField(EditName);
            return;
        }
    }
    // The balance is asked for first. The payment is only asked for once the balance is non-zero,
    // because || stops at the first question asked.
    if (askForAmount(EditBal, QStringLiteral("The Balance must be greater than $0.00."),
                     QStringLiteral("Please enter a new balance.")) ||
        askForAmount(EditPmt, QStringLiteral("The Payment must be greater than $0.00."),
                     QStringLiteral("Please enter a new Payment."))) {
        return;
    }
    if (Read(EditPmt) > Read(EditBal)) {
        const int answer =
            VerifyLargePayment(EditName->text(), Read(EditPmt), Read(EditBal), Read(EditApr));
        // Change Balance goes to the balance field. Any answer other than This Is Correct goes
        // back to the payment.
        if (answer == TLargePayment::ChangeBalance) {
            focusField(EditBal);
            return;
        }
        if (answer != TLargePayment::ThisIsCorrect) {
            focusField(EditPmt);
            return;
        }
    }
    if (!check.paymentHighEnough()) {
        setButtonsEnabled(false);
        platform::Dialogs().beep();
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            Q(quenta::PaymentTooLowMessage(S(EditPmt->text()), check.required)),
            platform::ButtonOk);
        // The payment field is filled with the required minimum, so the next OK passes this check.
        EditPmt->setText(Q(quenta::TwoDecimalText(check.required)));
        focusField(EditPmt);
        setButtonsEnabled(true);
        return;
    }

    entry_.name = Q(quenta::TrimTrailing(S(EditName->text())));
    entry_.apr = Read(EditApr);
    entry_.balance = Read(EditBal);
    entry_.payment = Read(EditPmt);
    // A credit card gets a fixed minimum of 15.00 and kind 1. A loan or mortgage uses its own
    // payment as the minimum and gets kind 2.
    if (creditCard) {
        entry_.minPayment = 15.00;
        entry_.kind = 1;
    } else {
        entry_.minPayment = entry_.payment;
        entry_.kind = 2;
    }
    accept();
}

void TCreditorInfo::btnHelpClick() {
    platform::OpenWebPage(platform::WebPage::OnlineHelp);
}
