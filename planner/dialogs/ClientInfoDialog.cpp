/*
 * Edits the seven client strings: a title combo box plus six line edits, each limited to
 * kClientLength. Typed characters outside Win1252 are dropped with a beep. On OK each value is
 * trimmed, cut to length and written into g.Client through the pointers fields() returns.
 * ClientInfoChanged is set when a value differs from the copy taken at construction.
 * ClientInfoBeforePrint shows the dialog before printing when the client name is blank or the
 * preference asks for it.
 */
#include "planner/dialogs/ClientInfoDialog.h"

#include "core/files/ClientFile.h"
#include "core/plan/MoneyText.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"
#include "ui_ClientInfoDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drops what a plan file cannot hold as it is typed.
void GuardTyping(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        bool removed = false;
        const QString kept = KeepWin1252(text, &removed);
        if (removed) {
            // The cursor moves back by the number of dropped characters. For example, "abX" with
            // the cursor at 3, where X is dropped, becomes "ab" with the cursor at 2.
            const int cursor =
                field->cursorPosition() - static_cast<int>(text.size() - kept.size());
            field->setText(kept);
            field->setCursorPosition(std::max(0, cursor));
            platform::Dialogs().beep();
        }
    });
}

QString Cleaned(const QString& text) {
    // The value is trimmed at both ends before it is cut, so outer spaces do not use up the
    // kClientLength characters.
    return Q(quenta::TrimBoth(S(text))).left(quenta::kClientLength);
}

} // namespace

TDlgClientInfo::TDlgClientInfo(quenta::Globals& g, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()),
      ui(std::make_unique<Ui::TDlgClientInfo>()), g_(g), before_(g.Client) {
    setObjectName(QStringLiteral("DlgClientInfo"));
    setProperty("helpSection", QStringLiteral("client")); // where F1 opens the guide
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    setFixedSize(size());

    // The name line: title, first name, middle initial, last name; then address lines 2 to 4.
    ComboBoxClientTitle = ui->ComboBoxClientTitle;
    // Slot 0 is the title, held by the combo box, so it stays null and the loops over fields_
    // start at 1.
    fields_ = {nullptr,
               ui->EditClientFName,
               ui->EditClientMidInit,
               ui->EditClientLName,
               ui->EditClientLine2,
               ui->EditClientLine3,
               ui->EditClientLine4};
    ComboBoxClientTitle->lineEdit()->setMaxLength(quenta::kClientLength);
    // The edit box inside the list is a field of its own to a screen reader.
    ComboBoxClientTitle->lineEdit()->setAccessibleName(ui->lblTitle->text());
    GuardTyping(ComboBoxClientTitle->lineEdit());
    for (int i = 1; i < quenta::kClientStrings; ++i) {
        fields_[i]->setMaxLength(quenta::kClientLength);
        GuardTyping(fields_[i]);
    }

    // fields() yields pointers into the client record, with the title at index 0, matching the
    // layout of fields_.
    const auto values = g.Client.fields();
    ComboBoxClientTitle->setEditText(Q(*values[0]));
    for (int i = 1; i < quenta::kClientStrings; ++i) {
        fields_[i]->setText(Q(*values[i]));
    }

    connect(ui->btnOK, &QPushButton::clicked, this, &TDlgClientInfo::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    fields_[1]->setFocus();
}

TDlgClientInfo::~TDlgClientInfo() = default;

void TDlgClientInfo::btnOKClick() {
    auto values = g_.Client.fields();
    const auto before = before_.fields();
    for (int i = 0; i < quenta::kClientStrings; ++i) {
        const QString text = i == 0 ? ComboBoxClientTitle->currentText() : fields_[i]->text();
        *values[i] = S(Cleaned(text));
        // Once the flag is set, no further values are compared. Nothing here clears it.
        if (!g_.ClientInfoChanged && *values[i] != *before[i]) {
            g_.ClientInfoChanged = true;
        }
    }
    accept();
}

bool ShowClientInfoDialog(quenta::Globals& g) {
    // No parent is passed, so the constructor falls back to the active window.
    TDlgClientInfo dialog(g);
    return dialog.exec() == QDialog::Accepted;
}

bool ClientInfoBeforePrint(quenta::Globals& g) {
    if (quenta::ClientNameBlank(g.Client) || g.ViewClientInfoOnPrint) {
        return ShowClientInfoDialog(g);
    }
    return true;
}
