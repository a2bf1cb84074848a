/*
 * Asks the user to confirm a creditor's payment and shows the creditor's name, APR, balance and
 * payment as labels. VerifyLargePayment fills the labels, beeps and runs the dialog modally. Each
 * of the three buttons ends the dialog with its own Result value.
 */
#include "planner/dialogs/LargePaymentQuestion.h"

#include "core/plan/MoneyText.h"
#include "platform/DialogService.h"
#include "ui_LargePaymentQuestion.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TLargePayment::TLargePayment(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TLargePayment>()) {
    setObjectName(QStringLiteral("LargePayment"));
    setProperty("helpSection", QStringLiteral("creditor")); // where F1 opens the guide
    // No title-bar buttons: the user answers with one of the three buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->setupUi(this);
    setFixedSize(size());

    pnlCreditor = ui->pnlCreditor;
    pnlApr = ui->pnlApr;
    pnlBalance = ui->pnlBalance;
    pnlPayment = ui->pnlPayment;

    // Each button closes the dialog with its Result code as exec's return value. The lambda copies
    // result, so the value outlives the loop.
    const std::pair<QPushButton*, int> buttons[] = {{ui->btnCorrect, ThisIsCorrect},
                                                    {ui->btnChangeBalance, ChangeBalance},
                                                    {ui->btnChangePayment, ChangePayment}};
    for (const auto& [b, result] : buttons) {
        connect(b, &QPushButton::clicked, this, [this, result = result] { done(result); });
    }
}

TLargePayment::~TLargePayment() = default;

int TLargePayment::VerifyLargePayment(const QString& name, double payment, double balance,
                                      double apr) {
    pnlCreditor->setText(name);
    pnlApr->setText(QLatin1Char(' ') + Q(quenta::TwoDecimalText(apr)) + QLatin1Char('%'));
    pnlBalance->setText(QLatin1Char('$') + Q(quenta::MoneyText(balance)));
    pnlPayment->setText(QLatin1Char('$') + Q(quenta::MoneyText(payment)));
    platform::Dialogs().beep();
    const int result = exec();
    // Escape returns 0, which is Closed. Any code outside Closed to ChangePayment also becomes
    // Closed, so callers only ever see the four Result values.
    return result >= Closed && result <= ChangePayment ? result : Closed;
}
