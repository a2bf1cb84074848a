#pragma once
#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QKeyEvent;
class TLargePayment;

namespace Ui {
class TCreditorInfo;
}

// One creditor as the entry dialog takes it in and hands it back.
struct CreditorEntryValues {
    QString name;
    double apr = 0;
    double balance = 0;
    double payment = 0;
    double minPayment = 0;
    std::uint8_t kind = 1; // 1 Credit Card, 2 Loan/Mortgage
};

// The creditor entry dialog of Add and Edit. Created once and reused: the caller sets the
// mode, the values (Edit) and the caption, calls EditCreditor, and reads the values back.
class TCreditorInfo : public QDialog {
    Q_OBJECT
public:
    explicit TCreditorInfo(QWidget* parent = nullptr);
    ~TCreditorInfo() override;

    void setAddMode(bool add) { addMode_ = add; }
    bool addMode() const { return addMode_; }
    CreditorEntryValues& entry() { return entry_; }

    // True when the user confirmed with OK.
    bool EditCreditor();
    // A further check of the name on OK (the plan's events): the reason it cannot be taken,
    // or nothing. Cleared by nothing: the caller sets it for every Add and Edit.
    void setNameCheck(std::function<std::optional<QString>(const QString&)> check) {
        nameCheck_ = std::move(check);
    }
    int VerifyLargePayment(const QString& name, double payment, double balance, double apr);

    TLargePayment* largePaymentDialog() const { return largePayment_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void btnOKClick();
    void btnHelpClick();
    void EditNameEdited(const QString& text);
    void EditAprEdited(const QString& text);

private:
    void build();
    bool numberKeyPress(QLineEdit* field, QKeyEvent* event);
    bool nameKeyPress(QKeyEvent* event);
    void leaveField(QLineEdit* field);
    void focusField(QLineEdit* field);
    QLineEdit* nextField(QLineEdit* field) const;
    void setButtonsEnabled(bool enabled);
    bool askForAmount(QLineEdit* field, const QString& caption, const QString& prompt);

    bool addMode_ = true;
    std::function<std::optional<QString>(const QString&)> nameCheck_;
    CreditorEntryValues entry_;
    std::map<QLineEdit*, QString> lastAccepted_;

    std::unique_ptr<Ui::TCreditorInfo> ui;
    QLabel* lblCaption = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditApr = nullptr;
    QLineEdit* EditBal = nullptr;
    QLineEdit* EditPmt = nullptr;
    std::map<QObject*, QLineEdit*> labelFields_;
    QGroupBox* EntryRadioBtn = nullptr;
    QRadioButton* rbCreditCard = nullptr;
    QRadioButton* rbLoanMortgage = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    TLargePayment* largePayment_ = nullptr;
};
