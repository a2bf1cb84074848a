#include "planner/dialogs/LargePaymentQuestion.h"

#include "core/plan/MoneyText.h"
#include "platform/DialogService.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidth = 493;
constexpr int kHeight = 253;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TLargePayment::TLargePayment(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LargePayment"));
    setProperty("helpSection", QStringLiteral("creditor")); // where F1 opens the guide
    setWindowTitle(QStringLiteral("Verify Large Payment"));
    // No title-bar buttons: the user answers with one of the three buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);

    pnlCreditor = addRow(0, QStringLiteral("Current Creditor"), QStringLiteral("pnlCreditor"));
    pnlApr = addRow(1, QStringLiteral("Current APR"), QStringLiteral("pnlApr"));
    pnlBalance = addRow(2, QStringLiteral("Current Balance"), QStringLiteral("pnlBalance"));
    pnlPayment = addRow(3, QStringLiteral("Current Payment"), QStringLiteral("pnlPayment"));

    auto* text = new QLabel(
        QStringLiteral("The payment you entered is larger than the balance.  Please verify that "
                       "this is correct by clicking on one of the buttons below."),
        this);
    text->setObjectName(QStringLiteral("lblVerifyText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(24, 150, kWidth - 48, 40);

    struct ButtonDef {
        const char* caption;
        const char* name;
        int result;
    };
    const ButtonDef buttons[] = {{"This is Correct", "btnCorrect", ThisIsCorrect},
                                 {"Change Balance", "btnChangeBalance", ChangeBalance},
                                 {"Change Payment", "btnChangePayment", ChangePayment}};
    const int buttonWidth = 130;
    const int gap = (kWidth - 3 * buttonWidth) / 4;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(buttons[i].caption), this);
        b->setObjectName(QString::fromLatin1(buttons[i].name));
        b->setAutoDefault(false);
        b->setGeometry(gap + i * (buttonWidth + gap), 204, buttonWidth, 30);
        const int result = buttons[i].result;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
    }
}

QLabel* TLargePayment::addRow(int row, const QString& caption, const QString& objectName) {
    const int top = 16 + row * 32;
    auto* label = new QLabel(caption, this);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setIndent(6);
    label->setGeometry(60, top, 150, 26);
    auto* value = new QLabel(this);
    value->setObjectName(objectName);
    value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    value->setIndent(6);
    value->setGeometry(214, top, 220, 26);
    return value;
}

int TLargePayment::VerifyLargePayment(const QString& name, double payment, double balance,
                                      double apr) {
    pnlCreditor->setText(name);
    pnlApr->setText(QLatin1Char(' ') + Q(quenta::TwoDecimalText(apr)) + QLatin1Char('%'));
    pnlBalance->setText(QLatin1Char('$') + Q(quenta::MoneyText(balance)));
    pnlPayment->setText(QLatin1Char('$') + Q(quenta::MoneyText(payment)));
    platform::Dialogs().beep();
    const int result = exec();
    return result >= Closed && result <= ChangePayment ? result : Closed;
}
