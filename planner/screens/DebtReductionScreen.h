#pragma once
#include "core/files/PlanReportFiles.h"
#include "core/payoff/ReductionModel.h"
#include "core/plan/PlanState.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;

namespace Ui {
class TFrmNewTavixIt;
}

// The report library calls of the debt reduction screen. A call left empty keeps its button
// disabled, with a hint that says why.
struct DebtReductionReports {
    std::function<void(int kind)> pmtBalReport; // 0 payment schedule, 1 balance report
    std::function<void()> summaryReport;
    std::function<void()> summaryReport2;
    std::function<void(const std::string& currencySymbol, double wealthRate)> wealthBuilder;
    std::function<void(const std::string& currencySymbol)> reportBuilder;
};

// "Debt Reduction": both payoffs side by side, the pledge options, the strategy list, the
// chart and the plan reports. The view of a ReductionModel: every command is one model call
// followed by a refresh of what the model says the screen shows.
class TFrmNewTavixIt : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 632;
    static constexpr int kClientHeight = 454;

    TFrmNewTavixIt(const quenta::PlanRecord& plan, quenta::Globals& g, DebtReductionReports reports,
                   QWidget* parent = nullptr);
    ~TFrmNewTavixIt() override;

    const quenta::ReductionModel& model() const { return model_; }
    // The answer Yes to the closing question.
    bool updateMainScreen() const { return updateMainScreen_; }
    // A payoff run, a search or a report call is under way.
    bool busy() const { return activity_ != Activity::Idle; }

    // The set-up of the plan's figures. Runs once per opening, when the screen is first shown.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveAccessKeys();
    void nameAltPledgeButton();
    void nameFigures();

private slots:
    void RButton1Click();
    void RButton2Click();
    void RButton3Click();
    void AltPledgeBtnClick();
    void MonthCounterClick(int position);
    void cboxStrategyChange(int index);
    void btnPledgeCalcClick();
    void btnTimeClick();
    void btnInterestClick();
    void btnProfileClick();
    void btnPaymentClick();
    void btnBalanceClick();
    void btnSummaryClick();
    void btnSummary2Click();
    void btnBuilderClick();
    void btnDoneClick();

private:
    enum class Activity { Idle, SettingUp, Computing, Searching, Printing };

    void connectControls();
    void applyBackground();
    void markUnavailableReports();
    // Esc, "Go Back" and the close box while something runs: a search is aborted, anything
    // else ends first; `thenClose` closes the screen once it has.
    void btnAbortCalcClick(bool thenClose);
    void requestClose();
    bool FormCloseQuery();
    void finishActivity();
    void showNeverEnding();

    quenta::ReductionModel::Observers observers();
    void pump();
    void showProgress();
    void refresh();
    void refreshPanels();
    void refreshChart();
    void enableControls();
    // The line about the plan's events and the promotional warnings below the screen's figures;
    // the window grows to hold them (and keeps its size without events).
    void refreshEventLines();

    void printReport(quenta::PlanReport report, QPushButton* button,
                     const std::function<void()>& call);
    void runLibraryCall(QPushButton* button, const std::function<void()>& call);

    std::unique_ptr<Ui::TFrmNewTavixIt> ui_;
    quenta::Globals& g_;
    DebtReductionReports reports_;
    quenta::ReductionModel model_;
    Activity activity_ = Activity::Idle;
    bool setUpDone_ = false;
    bool closeAfterRun_ = false;
    bool abortPending_ = false;
    bool updateMainScreen_ = false;
    qint64 lastProgressPaint_ = 0;
};

// Opens the screen modally on a copy of the plan. On the user's Yes to the closing question,
// writes the pledge and the strategy on show into `plan` (the rows are not copied back).
void OpenDebtReduction(quenta::PlanRecord& plan, quenta::Globals& g,
                       const DebtReductionReports& reports);
