#include "planner/dialogs/ClientInfoDialog.h"

#include "core/files/ClientFile.h"
#include "core/plan/MoneyText.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drops what a plan file cannot hold as it is typed.
void GuardTyping(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        bool removed = false;
        const QString kept = KeepWin1252(text, &removed);
        if (removed) {
            const int cursor =
                field->cursorPosition() - static_cast<int>(text.size() - kept.size());
            field->setText(kept);
            field->setCursorPosition(std::max(0, cursor));
            platform::Dialogs().beep();
        }
    });
}

QString Cleaned(const QString& text) {
    return Q(quenta::TrimBoth(S(text))).left(quenta::kClientLength);
}

} // namespace

TDlgClientInfo::TDlgClientInfo(quenta::Globals& g, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), g_(g), before_(g.Client) {
    setObjectName(QStringLiteral("DlgClientInfo"));
    setProperty("helpSection", QStringLiteral("client")); // where F1 opens the guide
    setWindowTitle(QStringLiteral("Client Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(546, 282);

    auto* intro = new QLabel(
        QStringLiteral("Enter client's information as it should appear on the reports"), this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setAlignment(Qt::AlignCenter);
    intro->setGeometry(0, 12, 546, 20);
    QFont bold = intro->font();
    bold.setBold(true);
    intro->setFont(bold);

    // The name line: title, first name, middle initial, last name.
    struct Column {
        const char* caption;
        int left;
        int width;
    };
    const Column columns[] = {
        {"Title", 20, 110}, {"First Name", 138, 150}, {"M.I.", 296, 50}, {"Last Name", 354, 172}};
    QLabel* captions[4] = {};
    for (int i = 0; i < 4; ++i) {
        captions[i] = new QLabel(QString::fromLatin1(columns[i].caption), this);
        captions[i]->setGeometry(columns[i].left, 44, columns[i].width, 18);
    }
    ComboBoxClientTitle = new QComboBox(this);
    ComboBoxClientTitle->setObjectName(QStringLiteral("ComboBoxClientTitle"));
    ComboBoxClientTitle->setEditable(true);
    ComboBoxClientTitle->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxClientTitle->addItems({QString(), QStringLiteral("Mr."), QStringLiteral("Ms."),
                                   QStringLiteral("Mrs."), QStringLiteral("Mr. & Mrs.")});
    ComboBoxClientTitle->lineEdit()->setMaxLength(quenta::kClientLength);
    ComboBoxClientTitle->setGeometry(columns[0].left, 62, columns[0].width, 24);
    GuardTyping(ComboBoxClientTitle->lineEdit());
    captions[0]->setBuddy(ComboBoxClientTitle);

    const char* const names[] = {"EditClientFName", "EditClientMidInit", "EditClientLName"};
    for (int i = 0; i < 3; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(names[i]));
        field->setMaxLength(quenta::kClientLength);
        field->setGeometry(columns[i + 1].left, 62, columns[i + 1].width, 24);
        GuardTyping(field);
        captions[i + 1]->setBuddy(field);
        fields_[i + 1] = field;
    }
    fields_[4] = addLine(QStringLiteral("Line 2"), "EditClientLine2", 104);
    fields_[5] = addLine(QStringLiteral("Line 3"), "EditClientLine3", 140);
    fields_[6] = addLine(QStringLiteral("Line 4"), "EditClientLine4", 176);

    const auto values = g.Client.fields();
    ComboBoxClientTitle->setEditText(Q(*values[0]));
    for (int i = 1; i < quenta::kClientStrings; ++i) {
        fields_[i]->setText(Q(*values[i]));
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    ok->setGeometry(170, 232, 90, 28);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(286, 232, 90, 28);
    connect(ok, &QPushButton::clicked, this, &TDlgClientInfo::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    fields_[1]->setFocus();
}

QLineEdit* TDlgClientInfo::addLine(const QString& caption, const char* name, int top) {
    auto* label = new QLabel(caption, this);
    label->setGeometry(20, top, 60, 24);
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(quenta::kClientLength);
    field->setGeometry(84, top, 442, 24);
    label->setBuddy(field);
    GuardTyping(field);
    return field;
}

void TDlgClientInfo::btnOKClick() {
    auto values = g_.Client.fields();
    const auto before = before_.fields();
    for (int i = 0; i < quenta::kClientStrings; ++i) {
        const QString text = i == 0 ? ComboBoxClientTitle->currentText() : fields_[i]->text();
        *values[i] = S(Cleaned(text));
        if (!g_.ClientInfoChanged && *values[i] != *before[i]) {
            g_.ClientInfoChanged = true;
        }
    }
    accept();
}

bool ShowClientInfoDialog(quenta::Globals& g) {
    TDlgClientInfo dialog(g);
    return dialog.exec() == QDialog::Accepted;
}

bool ClientInfoBeforePrint(quenta::Globals& g) {
    if (quenta::ClientNameBlank(g.Client) || g.ViewClientInfoOnPrint) {
        return ShowClientInfoDialog(g);
    }
    return true;
}
