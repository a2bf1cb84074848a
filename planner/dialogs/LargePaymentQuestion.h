#pragma once
#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class TLargePayment;
}

// "Verify Large Payment": asks whether a payment above the balance is meant.
class TLargePayment : public QDialog {
    Q_OBJECT
public:
    enum Result { Closed = 0, ThisIsCorrect = 1, ChangeBalance = 2, ChangePayment = 3 };

    explicit TLargePayment(QWidget* parent = nullptr);
    ~TLargePayment() override;

    // Shows the dialog with the creditor's figures; returns one of Result.
    int VerifyLargePayment(const QString& name, double payment, double balance, double apr);

private:
    std::unique_ptr<Ui::TLargePayment> ui;
    QLabel* pnlCreditor;
    QLabel* pnlApr;
    QLabel* pnlBalance;
    QLabel* pnlPayment;
};
