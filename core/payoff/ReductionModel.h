#pragma once
#include "core/files/PlanExchangeFiles.h"
#include "core/payoff/PayoffEngine.h"
#include "core/plan/PlanRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quenta {

// The short code of a payoff strategy as the debt summary shows it ("APR", "Quick", ...).
std::string StrategyCodeText(int strategy);

// The month counter of the target-date option, from the months the plan takes without pledge
// (nullopt when it never ends without one).
struct MonthCounterRange {
    int minimum = 1;
    int maximum = 1;
    int position = 1;
};
MonthCounterRange MonthCounterFor(std::optional<std::int64_t> zeroPledgeMonths);

// A debt that a payoff run never pays off.
struct NeverEndingDebt {
    int row = 0;
    std::string name;
    bool accelerated = false; // in the accelerated payoff (otherwise the normal one)
};
std::string NeverEndingText(const NeverEndingDebt& debt);

// A figure of a debt (or of the pledge, row kPlanEnds) too large to be computed.
struct OutOfRangeFigure {
    int row = kPlanEnds;
    std::string name; // the creditor's name; empty for the pledge
    FigureKind figure = FigureKind::None;
};
std::string OutOfRangeText(const OutOfRangeFigure& fault);

// The month-by-month schedule is kept for at most 1,200 years: as much as a printed report
// can use. Longer plans still have all their figures, but not the reports that list months.
inline constexpr std::int64_t kScheduleMonthLimit = 1200 * 12;
std::string ScheduleTooLongText(std::int64_t months);
// The question closing the screen asks before it carries a changed pledge or strategy back:
// `changes` is 1 for the pledge, 2 for the strategy, 3 for both, 0 when nothing is asked.
struct ClosingQuestion {
    int changes = 0;
    std::string text;
};

struct DebtSummaryTexts {
    std::string NoOfDebts;
    std::string StartMonth;
    std::string Plan;
    std::string Strategy;
    std::string Balance;
    std::string Payments;
    std::string PledgeMoney;
    std::string PmtsPlusPledge;
};

struct NormalPanelTexts {
    std::string DebtFreeDate;
    std::string MonthsRequired;
    std::string InterestPaid;
    std::string MoneyPaid;
    std::string Yr;
    std::string Mo;
};

struct AccelPanelTexts {
    std::string DebtFreeDate;
    std::string MonthsRequired;
    std::string InterestPaid;
    std::string MoneyPaid;
    std::string MoneySaved;
    std::string YrSaved;
    std::string MoSaved;
};

struct ChartBar {
    std::string label;
    std::int64_t value = 0;
    std::uint32_t colour = 0; // 0xRRGGBB
};
inline constexpr std::uint32_t kNormalPanelColour = 0xB22222;
inline constexpr std::uint32_t kAccelPanelColour = 0x266FA2;
inline constexpr std::uint32_t kNormBarColour = 0x800000;
inline constexpr std::uint32_t kAccelBarColour = 0x008080;
inline constexpr const char* kChartTitleTime = "  Length in Months";
inline constexpr const char* kChartTitleInterest = "  Interest Cost";

// What the debt reduction screen shows and does, without its widgets: the plan summary, both
// payoff runs, the pledge options, the strategy list, Recalculate with the pledge search, and
// the figures the report files are written from. Works on its own copy of the plan record.
class ReductionModel {
public:
    struct Observers {
        PayoffObserver normalProgress; // figures for the Normal Payoff panel
        PayoffObserver accelProgress;  // figures for the Accelerated Payoff panel
        // Lets pending window messages run (between runs, and after every search trial).
        std::function<void()> pump;
    };

    ReductionModel(const PlanRecord& plan, std::string currencySymbol, PlanEvents events = {});

    // Whether the accelerated runs keep their month-by-month schedule (for the payment and
    // balance reports; on by default, up to kScheduleMonthLimit months). The figures never
    // need it.
    void keepSchedule(bool keep);

    // The set-up when the screen is shown: summary, normal payoff, the accelerated payoff
    // without pledge (for the month counter), then with the plan's pledge.
    void setUp(const Observers& observers = {});

    // Option 1..3 clicked (radio button or its label).
    void clickOption(int option);
    // The pledge dialog of option 2 returned this amount; a changed amount selects option 2.
    void changeAltPledge(std::int32_t amount);
    // The month counter moved to this position (clamped to its range); selects option 3.
    void clickMonthCounter(int position);
    // A choice in the strategy list: re-sorts the plan's rows.
    void changeStrategy(std::uint8_t strategy);
    // Runs the accelerated payoff for the chosen option, or searches for the pledge.
    void recalculate(const Observers& observers = {});
    // The abort operation (the screen sounds the warning beep and pumps messages).
    void requestAbort();
    // The chart buttons "Time" and "Interest".
    void showTime();
    void showInterest();

    // Engine state.
    const PlanRecord& reductionPlan() const { return plan_; }
    std::vector<std::string> creditorNames() const;
    const DebtSummary& summary() const { return summary_; }
    const NormPayoff& norm() const { return norm_; }
    const AccelPayoff& accel() const { return accel_; }
    const AccelSchedule& schedule() const { return schedule_; }
    std::optional<std::int64_t> zeroPledgeMonths() const { return zeroPledgeMonths_; }
    // A debt never paid off in the set-up or the last accelerated run.
    const std::optional<NeverEndingDebt>& neverEnding() const { return neverEnding_; }
    // A figure too large to be computed in the set-up or the last accelerated run: the panels
    // then show no figures.
    const std::optional<OutOfRangeFigure>& outOfRange() const { return outOfRange_; }
    // Why the figures cannot be shown (never ending, out of range); nullopt when they can.
    std::optional<std::string> refusal() const;
    // The schedule was asked for but the plan runs longer than kScheduleMonthLimit months.
    bool scheduleTooLong() const { return schedule_.tooLong(); }

    // Pledge alternatives.
    double originalPledge() const { return originalPledge_; }
    double currentPledge() const { return currentPledge_; }
    std::uint8_t originalStrategy() const { return originalStrategy_; }
    std::uint8_t currentStrategy() const { return currentStrategy_; }
    std::int32_t altPledge() const { return altPledge_; }
    int pledgeChoice() const { return pledgeChoice_; }
    int selectedMark() const { return selectedMark_; }
    bool abortRequested() const { return abortRequested_; }
    int targetMonths() const { return counter_.position; }
    const MonthCounterRange& monthCounter() const { return counter_; }
    bool lastSearchFellBack() const { return searchFellBack_; }

    // What the screen shows.
    const DebtSummaryTexts& summaryTexts() const { return summaryTexts_; }
    const std::string& originalPledgeCaption() const { return originalPledgeCaption_; }
    std::string altPledgeCaption() const;
    const std::string& futureDate() const { return futureDate_; }
    const std::string& futureMonths() const { return futureMonths_; }
    const std::string& futureMonthsLabel() const { return futureMonthsLabel_; }
    const NormalPanelTexts& normalPanel() const { return normalPanel_; }
    const AccelPanelTexts& accelPanel() const { return accelPanel_; }
    bool recalculateEnabled() const { return recalculateEnabled_; }
    bool reportsEnabled() const { return reportsEnabled_; }
    const std::string& chartTitle() const { return chartTitle_; }
    const std::vector<ChartBar>& chartBars() const { return chartBars_; }

    // False when the normal payoff never ends: then no choice can give figures to compare.
    bool choicesEnabled() const { return norm_.NeverEndingRow == kPlanEnds; }
    // What closing the screen asks now.
    ClosingQuestion closingQuestion() const;

    // The plan's events, and what the screen says of them: "Includes 3 plan events" (empty
    // without events), and one sentence for each promotional rate with deferred interest on how
    // the accelerated payoff meets its deadline.
    const PlanEvents& events() const { return events_; }
    std::string eventsLine() const;
    std::vector<std::string> promoWarnings() const;
    // The plan months with a lump sum that the last accelerated run reaches.
    std::vector<std::int64_t> lumpSumMonths() const;

    // The figures the payoff summary files are written from.
    PayoffSummaryData payoffSummaryData() const;
    std::string monthLabel(std::int64_t k) const;

private:
    PayoffInputs inputs() const;
    void showSummaryPledge(std::int64_t pledge, std::int64_t paymentsPlusPledge);
    void blankAccelPanel();
    void showAccelFigures(const PayoffProgress& progress);
    void showAccelFinal(const AccelPayoff& accel);
    void resetAccelDisplay(bool withPledgeTexts);
    void rerunAccel(const Observers& observers);
    bool runAccel(const Observers& observers);
    PayoffObserver accelPanelObserver(const Observers& observers);
    bool search(const Observers& observers);
    bool refuseOutOfRange(const OutOfRange& fault);
    void replaceAccelBar(std::int64_t value);

    PlanRecord plan_;
    std::string currency_;
    PlanEvents events_;

    DebtSummary summary_;
    NormPayoff norm_;
    AccelPayoff accel_;
    AccelSchedule schedule_;
    std::optional<std::int64_t> zeroPledgeMonths_;
    std::optional<NeverEndingDebt> neverEnding_;
    std::optional<OutOfRangeFigure> outOfRange_;
    bool keepSchedule_ = true;

    double originalPledge_ = 0.0;
    double currentPledge_ = 0.0;
    std::uint8_t originalStrategy_ = 0;
    std::uint8_t currentStrategy_ = 0;
    std::int32_t altPledge_ = 0;
    int pledgeChoice_ = 1;
    int selectedMark_ = 1;
    bool abortRequested_ = false;
    bool searchFellBack_ = false;
    MonthCounterRange counter_;

    DebtSummaryTexts summaryTexts_;
    std::string originalPledgeCaption_;
    std::string futureDate_;
    std::string futureMonths_;
    std::string futureMonthsLabel_ = "months.";
    NormalPanelTexts normalPanel_;
    AccelPanelTexts accelPanel_;
    bool recalculateEnabled_ = false;
    bool reportsEnabled_ = false;
    std::string chartTitle_;
    std::vector<ChartBar> chartBars_;
};

} // namespace quenta
