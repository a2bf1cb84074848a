#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// "Verify Large Payment": asks whether a payment above the balance is meant.
class TLargePayment : public QDialog {
    Q_OBJECT
public:
    enum Result { Closed = 0, ThisIsCorrect = 1, ChangeBalance = 2, ChangePayment = 3 };

    explicit TLargePayment(QWidget* parent = nullptr);

    // Shows the dialog with the creditor's figures; returns one of Result.
    int VerifyLargePayment(const QString& name, double payment, double balance, double apr);

private:
    QLabel* addRow(int row, const QString& caption, const QString& objectName);

    QLabel* pnlCreditor;
    QLabel* pnlApr;
    QLabel* pnlBalance;
    QLabel* pnlPayment;
};
