#pragma once
#include "core/calculators/CalculatorModel.h"
#include "core/plan/PlanState.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLineEdit;

namespace Ui {
class TCalcMgrForm;
}

// The report library calls the calculator screen makes; the program connects them. The report
// builder is optional: without it its button stays disabled.
struct CalculatorReports {
    // The calculator report of calculator 1..7, from the files in the exchange folder.
    std::function<void(int calculator)> calcManagerReport;
    std::function<void(const std::string& currencySymbol)> reportBuilder;
};

// The seven loan and investment calculators: pick one from the two lists, type the inputs,
// Calculate, and print the figures.
class TCalcMgrForm : public QDialog {
    Q_OBJECT
public:
    TCalcMgrForm(quenta::Globals& g, int calculator, CalculatorReports reports,
                 QWidget* parent = nullptr);
    ~TCalcMgrForm() override;

    const quenta::CalculatorModel& model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private slots:
    void cboxLoanCalcChange(int item);
    void cboxInvestCalcChange(int item);
    void cboxLoanCalcDropDown();
    void cboxInvestCalcDropDown();
    void cboxYearsChange(int item);
    void btnCalculateClick();
    void btnClearFormClick();
    void btnPrintClick();
    void btnReportBuilderClick();
    void btnGoBackClick();

private:
    QLineEdit* input(int field) const;
    int fieldOf(QObject* object) const;
    bool fieldKeyPress(int field, QKeyEvent* event);
    void EditInputChange(int field, const QString& text);
    void EditInputExit(int field);
    void focusField(int field);
    void setButtonsEnabled(bool enabled);
    void showModel();
    void showLists();
    // Writes client.dat and calcmgr.sum; false (after telling the user) when one failed.
    bool writeExchangeFiles();

    std::unique_ptr<Ui::TCalcMgrForm> ui;
    quenta::Globals& g_;
    quenta::CalculatorModel model_;
    CalculatorReports reports_;
    bool shown_ = false;
    bool printing_ = false;
};

// Opens the calculator screen on calculator 1..7 (another number gives 1), modal, centred on the
// screen; returns when it has been closed.
void OpenCalculator(quenta::Globals& g, int calculator, const CalculatorReports& reports,
                    QWidget* parent = nullptr);
