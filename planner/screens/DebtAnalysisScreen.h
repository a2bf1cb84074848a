#pragma once
#include "core/analysis/AnalysisModel.h"
#include "core/plan/PlanState.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>

namespace Ui {
class TWhatif;
}
class QLabel;
class QPushButton;
class ShadedPanel;

// The report library calls the debt analysis screen makes. An empty reportBuilder means the
// report builder is not available: its button stays disabled and says so.
struct AnalysisReportCalls {
    std::function<void()> debtAnalysisReport;
    std::function<void(const std::string& currencySymbol)> reportBuilder;
};

// "Debt Analysis": one debt of the plan under four ways of paying it, side by side with a bar
// chart; stepping through the debts, the Plus Amount, and the debt analysis report.
class TWhatif : public QDialog {
    Q_OBJECT
public:
    // `debt` is 1-based in the sorted plan.
    TWhatif(const quenta::PlanRecord& plan, int debt, quenta::Globals& g, AnalysisReportCalls calls,
            QWidget* parent = nullptr);
    ~TWhatif() override;

    const quenta::AnalysisModel& model() const { return model_; }

public slots:
    // Esc, "Go back" and the window's close box: a run going on stops, the screen closes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void FormActivate();
    void btnPrevClick();
    void btnNextClick();
    void btnPlusAmountClick();
    void btnTimeClick();
    void btnInterestClick();
    void btnPrintClick();
    void btnReportBuilderClick();
    void btnHelpClick();
    void btnGoBackClick();

private:
    quenta::AnalysisModel::Observers observers();
    void giveAccessKeys();
    void ShowDebtRecord();
    void showPanel(quenta::AnalysisScenario scenario);
    void ShowScenarioChart();
    void showButtonStates();
    void showAll();
    // The seven buttons a report call disables.
    void setReportButtonsEnabled(bool enabled);
    void afterStep(QPushButton* pressed, QPushButton* other);

    std::unique_ptr<Ui::TWhatif> ui;
    // What the plan's events mean for the debt shown, below the panels (plans with events only).
    QLabel* eventsNote_ = nullptr;
    quenta::AnalysisModel model_;
    quenta::Globals& g_;
    AnalysisReportCalls calls_;
    bool activated_ = false;
    bool inReportCall_ = false;
    QElapsedTimer sinceRefresh_;
};

// Opens the debt analysis screen modally on debt `debt` (1-based) of the sorted plan and
// returns when it has been closed. A plan without debts opens nothing.
void OpenDebtAnalysis(int debt, const quenta::PlanRecord& plan, quenta::Globals& g,
                      const AnalysisReportCalls& calls, QWidget* parent = nullptr);
