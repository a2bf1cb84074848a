/*
 * Edits one plan event in a modal form reused for every Add and Edit. editEvent stores the
 * creditor names and the check, loads the entry through showEntry, and runs exec. A kind change
 * goes through cboxKindChange, which rebuilds the creditor list, enables only the kind's fields
 * and swaps the amount validator. entry() reads back only the fields the kind uses, and btnOKClick
 * accepts only when the check finds no fault.
 */
#include "planner/dialogs/PlanEventEntryDialog.h"

#include "planner/program/QtText.h"
#include "planner/widgets/BackgroundGradient.h"
#include "platform/DialogService.h"
#include "ui_PlanEventEntryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// What the fields let through as they are typed; the check on OK says what is still wrong.
const QRegularExpression kMonthTyping(QStringLiteral("\\d{0,4}(-\\d{0,2})?"));
// Lump sums take up to nine digits and two decimals ("1250.5"). Pledge steps take an optional sign
// and whole digits only ("-50"). APRs take at most two digits on each side of the point ("19.99").
const QRegularExpression kLumpTyping(QStringLiteral("\\d{0,9}(\\.\\d{0,2})?"));
const QRegularExpression kStepTyping(QStringLiteral("[-+]?\\d{0,9}"));
const QRegularExpression kAprTyping(QStringLiteral("\\d{0,2}(\\.\\d{0,2})?"));

} // namespace

PlanEventEntryDialog::PlanEventEntryDialog(std::function<int()> background, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PlanEventEntryDialog>()) {
    setObjectName(QStringLiteral("PlanEventEntryDialog"));
    setProperty("helpSection", QStringLiteral("events")); // where F1 opens the guide
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui_->setupUi(this);
    // White captions are decided once, from the background kind at construction; only the painted
    // background follows later changes.
    if (background && background() != 0) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui_->lblMonth, ui_->lblKind, ui_->lblCreditor,
                                             ui_->lblAmount, ui_->lblApr, ui_->chkDeferred}) {
            QPalette p = w->palette();
            p.setColor(QPalette::WindowText, Qt::white);
            w->setPalette(p);
        }
    }
    InstallScreenBackground(this, std::move(background));
    // The caption order must match PlanEventKind, because the combo index is cast straight to the
    // kind and back.
    for (const std::string& caption : quenta::EventKindCaptions()) {
        ui_->cboxKind->addItem(Q(caption));
    }
    ui_->EditMonth->setValidator(new QRegularExpressionValidator(kMonthTyping, this));
    ui_->EditApr->setValidator(new QRegularExpressionValidator(kAprTyping, this));
    // Both amount validators are kept and owned by the dialog, because cboxKindChange swaps them
    // on the same field.
    lumpTyping_ = new QRegularExpressionValidator(kLumpTyping, this);
    stepTyping_ = new QRegularExpressionValidator(kStepTyping, this);
    ui_->EditMonth->setPlaceholderText(QStringLiteral("YYYY-MM"));
    // The check box stands under the APR it belongs to: its caption names it in full.
    ui_->chkDeferred->setAccessibleDescription(
        QStringLiteral("The promotional rate ends with deferred interest"));
    connect(ui_->cboxKind, &QComboBox::currentIndexChanged, this,
            &PlanEventEntryDialog::cboxKindChange);
    connect(ui_->btnOK, &QPushButton::clicked, this, &PlanEventEntryDialog::btnOKClick);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

PlanEventEntryDialog::~PlanEventEntryDialog() = default;

QString PlanEventEntryDialog::noCreditorCaption() {
    return QStringLiteral("(none)");
}

bool PlanEventEntryDialog::editEvent(const QString& title, const quenta::EventEntry& entry,
                                     const std::vector<std::string>& creditors, Check check) {
    setWindowTitle(title);
    // Must come before showEntry, which rebuilds the creditor list from creditors_ through
    // cboxKindChange.
    creditors_ = creditors;
    check_ = std::move(check);
    showEntry(entry);
    ui_->EditMonth->setFocus(Qt::OtherFocusReason);
    ui_->EditMonth->selectAll();
    return exec() == QDialog::Accepted;
}

void PlanEventEntryDialog::showEntry(const quenta::EventEntry& entry) {
    ui_->EditMonth->setText(Q(entry.month));
    {
        // Blocked so that the kind change runs once, in the explicit call below, after the amount,
        // APR and deferred flag are loaded. The call also runs when the index is unchanged and no
        // signal is emitted.
        const QSignalBlocker block(ui_->cboxKind);
        ui_->cboxKind->setCurrentIndex(static_cast<int>(entry.kind));
    }
    ui_->EditAmount->setText(Q(entry.amount));
    ui_->EditApr->setText(Q(entry.apr));
    ui_->chkDeferred->setChecked(entry.deferred);
    cboxKindChange(ui_->cboxKind->currentIndex());
    // A creditor that is empty or not listed selects the first item: "(none)" when the kind allows
    // no creditor, otherwise the first name.
    const int at = ui_->cboxCreditor->findText(Q(entry.creditor));
    ui_->cboxCreditor->setCurrentIndex(std::max(at, 0));
}

void PlanEventEntryDialog::fillCreditors(bool withNone, const QString& keep) {
    QComboBox* box = ui_->cboxCreditor;
    const QSignalBlocker block(box);
    box->clear();
    if (withNone) {
        box->addItem(noCreditorCaption());
    }
    for (const std::string& name : creditors_) {
        box->addItem(Q(name));
    }
    // keep is the creditor shown before, so a kind switch keeps that choice when the new list
    // still has it; findText's -1 becomes the first item.
    box->setCurrentIndex(std::max(box->findText(keep), 0));
}

void PlanEventEntryDialog::cboxKindChange(int index) {
    // A negative index means the list has no current item; nothing changes then.
    if (index < 0) {
        return;
    }
    const auto kind = static_cast<quenta::PlanEventKind>(index);
    const quenta::EventFields fields = quenta::FieldsFor(kind);
    fillCreditors(fields.noCreditorAllowed, ui_->cboxCreditor->currentText());
    const std::pair<QWidget*, bool> enabled[] = {
        {ui_->lblCreditor, fields.creditor}, {ui_->cboxCreditor, fields.creditor},
        {ui_->lblAmount, fields.amount},     {ui_->EditAmount, fields.amount},
        {ui_->lblApr, fields.apr},           {ui_->EditApr, fields.apr},
        {ui_->chkDeferred, fields.deferred},
    };
    for (const auto& [widget, on] : enabled) {
        widget->setEnabled(on);
    }
    const bool step = kind == quenta::PlanEventKind::PledgeStep;
    ui_->lblAmount->setText(step ? QStringLiteral("Change of the pledge (&amount)")
                                 : QStringLiteral("&Amount"));
    ui_->EditAmount->setValidator(step ? stepTyping_ : lumpTyping_);
    // A text the new kind cannot take (a sign, decimals) is cleared.
    if (!ui_->EditAmount->hasAcceptableInput() && !ui_->EditAmount->text().isEmpty()) {
        int position = 0;
        QString text = ui_->EditAmount->text();
        if (ui_->EditAmount->validator()->validate(text, position) == QValidator::Invalid) {
            ui_->EditAmount->clear();
        }
    }
}

quenta::EventEntry PlanEventEntryDialog::entry() const {
    quenta::EventEntry e;
    e.month = S(ui_->EditMonth->text());
    e.kind = static_cast<quenta::PlanEventKind>(std::max(ui_->cboxKind->currentIndex(), 0));
    const quenta::EventFields fields = quenta::FieldsFor(e.kind);
    const QString creditor = ui_->cboxCreditor->currentText();
    // Fields the kind does not use keep the EventEntry defaults, and "(none)" leaves the creditor
    // unset, so leftover text in disabled widgets never reaches the check.
    if (fields.creditor && creditor != noCreditorCaption()) {
        e.creditor = S(creditor);
    }
    if (fields.amount) {
        e.amount = S(ui_->EditAmount->text());
    }
    if (fields.apr) {
        e.apr = S(ui_->EditApr->text());
    }
    e.deferred = fields.deferred && ui_->chkDeferred->isChecked();
    return e;
}

QWidget* PlanEventEntryDialog::fieldOf(quenta::EventField field) const {
    switch (field) {
    case quenta::EventField::Month:
        return ui_->EditMonth;
    case quenta::EventField::Kind:
        return ui_->cboxKind;
    case quenta::EventField::Creditor:
        return ui_->cboxCreditor;
    case quenta::EventField::Amount:
        return ui_->EditAmount;
    case quenta::EventField::Apr:
        return ui_->EditApr;
    case quenta::EventField::Deferred:
        return ui_->chkDeferred;
    }
    // Reached only for an EventField value outside the cases above; the month field takes the
    // focus then.
    return ui_->EditMonth;
}

void PlanEventEntryDialog::btnOKClick() {
    // Without a check, every OK is accepted. With one, a fault beeps, shows its message and
    // focuses its field, and the form stays open for another try.
    const auto fault = check_ ? check_(entry()) : std::nullopt;
    if (!fault) {
        accept();
        return;
    }
    platform::Dialogs().beep();
    platform::Dialogs().messageBox(platform::MessageKind::Error, Q(fault->message),
                                   platform::ButtonOk);
    QWidget* field = fieldOf(fault->field);
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
    }
}
