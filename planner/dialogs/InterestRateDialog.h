#pragma once
#include <QDialog>

#include <memory>
#include <optional>

struct PlannerContext;
class QLineEdit;

namespace Ui {
class TSetInterest;
}

// "Set Wealth Building Interest Rate": the rate the wealth-building projection uses, kept in
// the preferences. Created once and shown whenever the menu asks for it.
class TSetInterest : public QDialog {
    Q_OBJECT
public:
    explicit TSetInterest(PlannerContext& context, QWidget* parent = nullptr);
    ~TSetInterest() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void btnOkClick();
    void btnResetClick();

private:
    std::unique_ptr<Ui::TSetInterest> ui;
    PlannerContext& ctx_;
    QLineEdit* EditRate;
};

// The rate typed into the dialog: a number with a point as decimal separator, blanks around
// it allowed; nothing when the text is not such a number.
std::optional<double> ReadRateText(const QString& text);
