/*
 * Computes the debt reduction screen's figures for one plan. setUp summarises the debts, then runs
 * the normal payoff, an accelerated payoff without pledge and one with the plan's pledge, filling
 * the summary texts, both panels, the month counter and the chart bars. The click and change
 * methods pick a pledge choice: 1 is the original pledge, 2 an alternative amount, 3 a target
 * date. They mark the accelerated figures stale until recalculate runs them again, searching for a
 * pledge when option 3 is chosen. A refusal (a figure out of range, or a debt never paid off)
 * blanks the panels, drops the schedule and disables reports, and refusal() gives its text.
 */
#include "core/payoff/ReductionModel.h"

#include "core/payoff/PayoffMath.h"
#include "core/payoff/PledgeSearch.h"
#include "core/plan/MoneyText.h"
#include "core/plan/Real6.h"
#include "core/plan/StrategySorting.h"

#include <algorithm>

namespace quenta {

std::string StrategyCodeText(int strategy) {
    static const char* const kCodes[7] = {"APR",   "Quick",  "Custom", "LowBal",
                                          "HiBal", "LowPmt", "HiPmt"};
    // Any strategy code outside 0..6 shows as index 2's text, "Custom".
    return kCodes[strategy >= 0 && strategy < 7 ? strategy : 2];
}

// A target date must come before the zero-pledge plan ends, so the counter's maximum is z − 1,
// capped at 150, and it starts at 12 or at z − 1 if that is smaller. For example, z = 40 gives
// maximum 39 and position 12, z = 8 gives 7 and 7, and z of 0 or 1 leaves only month 1.
MonthCounterRange MonthCounterFor(std::optional<std::int64_t> zeroPledgeMonths) {
    constexpr int kLongest = 150;
    if (!zeroPledgeMonths) {
        return {1, kLongest, 12}; // without pledge the plan never ends
    }
    const std::int64_t z = *zeroPledgeMonths;
    if (z <= 1) {
        return {1, 1, 1};
    }
    MonthCounterRange range;
    range.maximum = static_cast<int>(std::min<std::int64_t>(z - 1, kLongest));
    range.position = z > 12 ? 12 : static_cast<int>(z - 1);
    return range;
}

std::string NeverEndingText(const NeverEndingDebt& debt) {
    return std::string("The debt \"") + debt.name + "\" is never paid off in the " +
           (debt.accelerated ? "accelerated" : "normal") +
           " payoff: its payment does not cover the interest it is charged.";
}

// A fault on row kPlanEnds is blamed on the pledge itself rather than on a debt. Any other fault
// names the debt and its figure kind, with "figures" used for an unlisted kind.
std::string OutOfRangeText(const OutOfRangeFigure& fault) {
    std::string figure;
    switch (fault.figure) {
    case FigureKind::Balance:
        figure = "balance";
        break;
    case FigureKind::Payment:
        figure = "payment";
        break;
    case FigureKind::Interest:
        figure = "interest";
        break;
    case FigureKind::MoneyPaid:
        figure = "money paid";
        break;
    default:
        figure = "figures";
        break;
    }
    // The build fails if kLargestAmount changes while the written limit below stays as it is.
    static_assert(kLargestAmount == 9007199254740992.0);
    const std::string limit = "9,007,199,254,740,992";
    if (fault.row == kPlanEnds) {
        return "The pledge money is larger than " + limit + ": the plan cannot be computed.";
    }
    return std::string("The debt \"") + fault.name + "\" cannot be computed: its " + figure +
           " grows beyond " + limit + ".";
}

// Years are whole years by integer division, so 1,000 months reads as 83 years, and the stated
// limit in years is truncated the same way.
std::string ScheduleTooLongText(std::int64_t months) {
    return "The plan takes " + IntText(months) + " months (" + IntText(months / 12) +
           " years): the month-by-month schedule is kept for at most " +
           IntText(kScheduleMonthLimit / 12) + " years.";
}
namespace {

// A run that never ends: no date, and a dash for each of its counts and amounts.
constexpr const char* kNever = "Never";
constexpr const char* kNoFigure = "-";

} // namespace

// The schedule gets its month limit before any run can fill it; no figures exist until setUp runs.
ReductionModel::ReductionModel(const PlanRecord& plan, std::string currencySymbol,
                               PlanEvents events)
    : plan_(plan), currency_(std::move(currencySymbol)), events_(std::move(events)) {
    schedule_.setMonthLimit(kScheduleMonthLimit);
}

// Turning the schedule off frees whatever an earlier run kept. runAccel reads keepSchedule_ on
// every run to decide whether the engine gets the schedule at all.
void ReductionModel::keepSchedule(bool keep) {
    keepSchedule_ = keep;
    if (!keep) {
        schedule_.release();
    }
}

// An out-of-range figure is reported in preference to a never-ending debt when both are recorded.
std::optional<std::string> ReductionModel::refusal() const {
    if (outOfRange_) {
        return OutOfRangeText(*outOfRange_);
    }
    if (neverEnding_) {
        return NeverEndingText(*neverEnding_);
    }
    return std::nullopt;
}

// Returns false and changes nothing for an empty fault. Otherwise it records the fault, with an
// empty name for the pledge row kPlanEnds, and blanks everything, so callers simply return when it
// yields true.
bool ReductionModel::refuseOutOfRange(const OutOfRange& fault) {
    if (!fault) {
        return false;
    }
    outOfRange_ = OutOfRangeFigure{fault.row, fault.row == kPlanEnds ? "" : plan_.name(fault.row),
                                   fault.figure};
    schedule_.release();
    // The amount fields keep only the currency symbol, as they do at set-up.
    normalPanel_ = {"", "", currency_, currency_, "", ""};
    blankAccelPanel();
    chartBars_.clear();
    reportsEnabled_ = false;
    return true;
}

// Read afresh from plan_ on every call, so each run sees any pledge or sort applied to plan_ since
// set-up.
PayoffInputs ReductionModel::inputs() const {
    return ReadPayoffInputs(plan_, events_);
}

std::string ReductionModel::eventsLine() const {
    if (events_.empty()) {
        return {};
    }
    return "Includes " + IntText(static_cast<std::int64_t>(events_.size())) +
           (events_.size() == 1 ? " plan event" : " plan events");
}

// Only promotions tied to an event index within events_ produce a warning line.
std::vector<std::string> ReductionModel::promoWarnings() const {
    std::vector<std::string> lines;
    for (const PromoOutcome& promo : accel_.Promos) {
        if (promo.event >= 0 && promo.event < static_cast<int>(events_.size())) {
            lines.push_back(PromoWarningText(promo, plan_.name(promo.row), plan_.startMonth(),
                                             plan_.startYear(), currency_));
        }
    }
    return lines;
}

// The events are compiled anew on each call. Only months with a pooled or per-row lump sum that
// fall within the accelerated plan's length are kept, so a lump sum after the payoff is left out.
std::vector<std::int64_t> ReductionModel::lumpSumMonths() const {
    std::vector<std::int64_t> months;
    if (events_.empty()) {
        return months;
    }
    const auto compiled = CompilePayoffEvents(events_, plan_);
    for (const EventMonth& m : compiled->months) {
        if ((m.poolLump != 0 || !m.rowLump.empty()) && m.month <= accel_.AccelMonths) {
            months.push_back(m.month);
        }
    }
    return months;
}

std::vector<std::string> ReductionModel::creditorNames() const {
    std::vector<std::string> names;
    // The row count is clamped into 0..kMaxCreditors before any name is read.
    const int n = std::clamp(plan_.count(), 0, kMaxCreditors);
    for (int i = 0; i < n; ++i) {
        names.push_back(plan_.name(i));
    }
    return names;
}

std::string ReductionModel::monthLabel(std::int64_t k) const {
    return MonthLabel(k, plan_.startMonth(), plan_.startYear());
}

std::string ReductionModel::altPledgeCaption() const {
    return currency_ + IntText(altPledge_);
}

void ReductionModel::showSummaryPledge(std::int64_t pledge, std::int64_t paymentsPlusPledge) {
    summaryTexts_.PledgeMoney = CurrencyIntText(currency_, pledge);
    summaryTexts_.PmtsPlusPledge = CurrencyIntText(currency_, paymentsPlusPledge);
}

void ReductionModel::blankAccelPanel() {
    accelPanel_ = {"", "", currency_, currency_, currency_, "", ""};
}

// Progress updates write the date, months, interest and money paid; the savings against the normal
// run are written only for final figures. For example, 100 normal months against 61 accelerated
// months saves 39 months, shown as 3 years 3 months.
void ReductionModel::showAccelFigures(const PayoffProgress& p) {
    accelPanel_.DebtFreeDate = monthLabel(p.months);
    accelPanel_.MonthsRequired = IntText(p.months);
    accelPanel_.InterestPaid = CurrencyIntText(currency_, p.interest);
    accelPanel_.MoneyPaid = CurrencyIntText(currency_, p.paid);
    if (p.final) {
        const std::int64_t monthsSaved = SubMoney(norm_.NormMonths, p.months);
        accelPanel_.MoneySaved = CurrencyIntText(currency_, SubMoney(norm_.NormPaid, p.paid));
        accelPanel_.YrSaved = std::to_string(monthsSaved / 12);
        accelPanel_.MoSaved = std::to_string(monthsSaved % 12);
    }
}

void ReductionModel::showAccelFinal(const AccelPayoff& accel) {
    showAccelFigures({accel.AccelMonths, accel.AccelInterest, accel.AccelPaid, true});
}

// Updates the panel before calling the caller's accelProgress. The lambda captures this, so the
// model must outlive any run that uses it.
PayoffObserver ReductionModel::accelPanelObserver(const Observers& observers) {
    return [this, show = observers.accelProgress](const PayoffProgress& p) {
        showAccelFigures(p);
        if (show) {
            show(p);
        }
        return false; // only the pledge search can be stopped, between its trials
    };
}

// Returns true only for a run that ends with every figure in range. The old out-of-range record is
// cleared first, so refusal() reflects this run alone. A never-ending debt is recorded as
// accelerated, the panel shows Never and dashes, and the schedule is dropped.
bool ReductionModel::runAccel(const Observers& observers) {
    AccelOptions options;
    options.schedule = keepSchedule_ ? &schedule_ : nullptr;
    options.observer = accelPanelObserver(observers);
    outOfRange_.reset();
    accel_ = RunAccelPayoff(inputs(), summary_, norm_, options);
    if (refuseOutOfRange(accel_.Overflow)) {
        return false;
    }
    if (accel_.NeverEndingRow != kPlanEnds) {
        neverEnding_ =
            NeverEndingDebt{accel_.NeverEndingRow, plan_.name(accel_.NeverEndingRow), true};
        accelPanel_ = {kNever, kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure};
        schedule_.release();
        return false;
    }
    neverEnding_.reset();
    return true;
}

// Blanking first means the panel shows only this run's progress, never figures left over from the
// previous pledge.
void ReductionModel::rerunAccel(const Observers& observers) {
    blankAccelPanel();
    runAccel(observers);
}

// Resets every choice and result, then works in a fixed order: the input range check, the normal
// run, the zero-pledge run and the run with the plan's pledge. Each refusal returns early, leaving
// the later figures at their reset values.
void ReductionModel::setUp(const Observers& observers) {
    abortRequested_ = false;
    altPledge_ = 0;
    pledgeChoice_ = 1;
    selectedMark_ = 1;
    norm_ = {};
    accel_ = {};
    schedule_.clear();
    neverEnding_.reset();
    outOfRange_.reset();
    zeroPledgeMonths_.reset();
    recalculateEnabled_ = false;
    reportsEnabled_ = false;

    const PayoffInputs in = inputs();
    summary_ = ShowDebtSummary(in);
    summaryTexts_.NoOfDebts = std::to_string(in.count);
    summaryTexts_.StartMonth = MonthAbbrev(in.startMonth) + "  " + std::to_string(in.startYear);
    summaryTexts_.Plan = in.deferred ? "Deferred" : "Immediate";
    summaryTexts_.Strategy = StrategyCodeText(plan_.strategy());
    summaryTexts_.Balance = CurrencyIntText(currency_, summary_.TotalBalance);
    summaryTexts_.Payments = CurrencyIntText(currency_, summary_.TotalPayments);
    // This text rounds the pledge to the nearest unit with ties to even (151.5 shows 152), whereas
    // resetAccelDisplay and recalculate truncate (151.5 shows 151).
    showSummaryPledge(WholeUnits(in.pledge), summary_.PaymentsPlusPledge);
    originalPledgeCaption_ = "Use Original Pledge Money of " + summaryTexts_.PledgeMoney;

    normalPanel_ = {"", "", currency_, currency_, "", ""};
    blankAccelPanel();
    chartTitle_ = kChartTitleTime;
    chartBars_.clear();

    auto showNormal = [this, show = observers.normalProgress](const PayoffProgress& p) {
        normalPanel_ = {monthLabel(p.months),
                        IntText(p.months),
                        CurrencyIntText(currency_, p.interest),
                        CurrencyIntText(currency_, p.paid),
                        std::to_string(p.months / 12),
                        std::to_string(p.months % 12)};
        if (show) {
            show(p);
        }
        return false;
    };
    // The original and current values are set before any refusal, so closingQuestion always
    // compares against what was read.
    originalPledge_ = currentPledge_ = in.pledge;
    originalStrategy_ = currentStrategy_ = plan_.strategy();
    // After an input fault the amount texts show only the currency symbol.
    if (const OutOfRange fault = FindOutOfRangeInput(in); refuseOutOfRange(fault)) {
        summaryTexts_.Balance = summaryTexts_.Payments = currency_;
        summaryTexts_.PledgeMoney = summaryTexts_.PmtsPlusPledge = currency_;
        return;
    }
    norm_ = RunNormPayoff(in, showNormal);
    if (refuseOutOfRange(norm_.Overflow)) {
        return;
    }
    // A never-ending normal run stops set-up before any accelerated run. recalculate then returns
    // at once, because it has nothing to compare with.
    if (norm_.NeverEndingRow != kPlanEnds) {
        neverEnding_ =
            NeverEndingDebt{norm_.NeverEndingRow, plan_.name(norm_.NeverEndingRow), false};
        normalPanel_ = {kNever, kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure};
        return;
    }
    chartBars_.push_back({"Norm", norm_.NormMonths, kNormalPanelColour});
    if (observers.pump) {
        observers.pump();
    }

    // Without pledge, for the month counter of the target-date option.
    PayoffInputs withoutPledge = in;
    withoutPledge.pledge = 0.0;
    // Runs with no options, so it keeps no schedule and sends no panel updates. Its result in
    // accel_ is replaced by runAccel below.
    accel_ = RunAccelPayoff(withoutPledge, summary_, norm_);
    if (refuseOutOfRange(accel_.Overflow)) {
        return;
    }
    // If the zero-pledge run never ends, zeroPledgeMonths_ stays empty and the counter gets its
    // widest range.
    if (accel_.NeverEndingRow == kPlanEnds) {
        zeroPledgeMonths_ = accel_.AccelMonths;
    }
    counter_ = MonthCounterFor(zeroPledgeMonths_);
    futureDate_ = monthLabel(counter_.position);
    futureMonths_ = std::to_string(counter_.position);

    // The Accel bar is pushed after the Norm bar, which keeps it last for replaceAccelBar.
    reportsEnabled_ = runAccel(observers);
    chartBars_.push_back({"Accel", accel_.AccelMonths, kAccelPanelColour});
}

// Assumes the Accel bar is the last bar, as setUp, showTime and showInterest leave it; on an empty
// chart the bar is simply added.
void ReductionModel::replaceAccelBar(std::int64_t value) {
    if (!chartBars_.empty()) {
        chartBars_.pop_back();
    }
    chartBars_.push_back({"Accel", value, kAccelPanelColour});
}

void ReductionModel::resetAccelDisplay(bool withPledgeTexts) {
    if (!abortRequested_) {
        blankAccelPanel();
    }
    accel_.AccelMonths = 0;
    accel_.AccelInterest = 0;
    recalculateEnabled_ = true;
    reportsEnabled_ = false;
    replaceAccelBar(0);
    if (!withPledgeTexts) {
        return;
    }
    switch (pledgeChoice_) {
    case 1:
        currentPledge_ = originalPledge_;
        // Both figures are truncated, so a pledge of 99.75 with payments of 300 shows 99 and 399.
        showSummaryPledge(TruncUnits(originalPledge_),
                          TruncUnits(static_cast<Ext>(summary_.TotalPayments) + originalPledge_));
        break;
    case 2:
        currentPledge_ = altPledge_;
        showSummaryPledge(altPledge_, AddMoney(altPledge_, summary_.TotalPayments));
        break;
    default:
        currentPledge_ = -1.0;
        summaryTexts_.PledgeMoney = "???";
        summaryTexts_.PmtsPlusPledge = "???";
        break;
    }
}

// Options outside 1..3 are ignored, and clicking the option already marked does nothing. To force
// a reset, changeAltPledge, clickMonthCounter and requestAbort first clear selectedMark_ to 0.
void ReductionModel::clickOption(int option) {
    if (option < 1 || option > 3) {
        return;
    }
    if (selectedMark_ != option) {
        pledgeChoice_ = option;
        resetAccelDisplay(true);
    }
    selectedMark_ = option;
}

// An unchanged amount does nothing; any other amount reselects option 2 even if it is already
// chosen.
void ReductionModel::changeAltPledge(std::int32_t amount) {
    if (amount == altPledge_) {
        return;
    }
    altPledge_ = amount;
    selectedMark_ = 0;
    clickOption(2);
}

// The position is clamped into the range set at set-up, so asking for 200 gives the maximum. The
// date and month texts follow it, and option 3 is reselected, which marks the figures stale.
void ReductionModel::clickMonthCounter(int position) {
    counter_.position = std::clamp(position, counter_.minimum, counter_.maximum);
    selectedMark_ = 0;
    futureMonths_ = std::to_string(counter_.position);
    futureDate_ = monthLabel(counter_.position);
    if (counter_.position == 1) {
        futureMonthsLabel_ = "month.";
    } else if (counter_.position == 2) {
        futureMonthsLabel_ = "months.";
    }
    clickOption(3);
}

// Only the order of the debts changes, so the normal run is not repeated. Its per-debt interest is
// permuted to the new order, and the accelerated figures are marked stale while the pledge texts
// stay as they are.
void ReductionModel::changeStrategy(std::uint8_t strategy) {
    resetAccelDisplay(false);
    summaryTexts_.Strategy = StrategyCodeText(strategy);
    currentStrategy_ = strategy;
    // The same sort on a copy whose kind bytes carry the old row numbers tells where each
    // debt went, so that its normal interest follows it.
    PlanRecord traced = plan_;
    const int n = std::clamp(plan_.count(), 0, kMaxCreditors);
    for (int i = 0; i < n; ++i) {
        traced.setKind(i, static_cast<std::uint8_t>(i));
    }
    SortByStrategy(traced, strategy);
    SortByStrategy(plan_, strategy);
    const auto before = norm_.NormDebtInterest;
    for (int i = 0; i < n; ++i) {
        // For example, if the debt at old row 3 sorts to row 0, traced.kind(0) is 3, so row 0
        // takes the interest of old row 3.
        norm_.NormDebtInterest[i] = before[traced.kind(i)];
    }
    plan_.setStrategy(strategy);
}

// Sets the flag that the search observer returns, so the search stops after its current trial.
// Forcing option 3 marks the figures stale while the panel keeps what it shows.
void ReductionModel::requestAbort() {
    abortRequested_ = true;
    selectedMark_ = 0;
    clickOption(3);
}

// Returns false when an abort comes during the trials or during the final full run. Only a search
// that finishes writes the pledge it found into plan_.
bool ReductionModel::search(const Observers& observers) {
    PledgeSearchObserver onTrial = [this, &observers](const PledgeTrial& trial) {
        // A trial's figures are shown only if it ended within the month limit. The caller's pump
        // runs after every trial, so a requestAbort made inside it is seen at once.
        if (trial.result) {
            blankAccelPanel();
            const AccelPayoff& run = *trial.result;
            if (!run.PastLimit && run.NeverEndingRow == kPlanEnds) {
                showAccelFinal(run);
            }
        }
        if (observers.pump) {
            observers.pump();
        }
        return abortRequested_;
    };
    const PledgeSearchResult found =
        SearchForPledge(inputs(), counter_.position, summary_, norm_, onTrial);
    // The fallback flag is recorded even for an aborted search.
    searchFellBack_ = found.fellBack;
    if (found.aborted) {
        return false;
    }
    plan_.setPledge(DoubleToReal6(found.pledge));
    // The pledge found, run in full: its schedule and figures are the ones the reports use.
    rerunAccel(observers);
    if (observers.pump) {
        observers.pump();
    }
    return !abortRequested_;
}

// Runs the pending choice: options 1 and 2 put their pledge into plan_ and rerun, and option 3
// searches for one. Afterwards plan_ gets the original pledge back, while currentPledge_ keeps the
// choice for closingQuestion.
void ReductionModel::recalculate(const Observers& observers) {
    if (norm_.NeverEndingRow != kPlanEnds || outOfRange_) {
        return; // nothing to compare with
    }
    recalculateEnabled_ = false;
    bool aborted = false;
    switch (pledgeChoice_) {
    case 1:
        plan_.setPledge(DoubleToReal6(originalPledge_));
        rerunAccel(observers);
        break;
    case 2:
        plan_.setPledge(DoubleToReal6(altPledge_));
        rerunAccel(observers);
        break;
    default:
        abortRequested_ = false;
        currentPledge_ = -1.0;
        summaryTexts_.PledgeMoney = "???";
        summaryTexts_.PmtsPlusPledge = "???";
        aborted = !search(observers);
        if (!aborted) {
            currentPledge_ = Real6ToDouble(plan_.pledge());
            showSummaryPledge(
                TruncUnits(currentPledge_),
                TruncUnits(static_cast<Ext>(currentPledge_) + summary_.TotalPayments));
        }
        break;
    }
    // Reports need a finished run with no refusal, and an aborted search also drops any partial
    // schedule.
    reportsEnabled_ = !aborted && !neverEnding_ && !outOfRange_;
    if (aborted) {
        schedule_.release();
    }
    plan_.setPledge(DoubleToReal6(originalPledge_));
    if (!aborted) {
        // The stored total truncates the pledge, so 99.75 with payments of 300 gives 399. The bar
        // shows months or interest to match the chart's current title.
        summary_.PaymentsPlusPledge = AddMoney(TruncUnits(currentPledge_), summary_.TotalPayments);
        replaceAccelBar(chartTitle_ == kChartTitleTime ? accel_.AccelMonths : accel_.AccelInterest);
    }
    if (observers.pump) {
        observers.pump();
    }
    // Cleared last, so an abort raised in the final pump does not carry into the next
    // recalculation.
    abortRequested_ = false;
}

// Rebuilds both bars from the stored results, Norm then Accel, which keeps Accel last for
// replaceAccelBar.
void ReductionModel::showTime() {
    chartTitle_ = kChartTitleTime;
    chartBars_ = {{"Norm", norm_.NormMonths, kNormBarColour},
                  {"Accel", accel_.AccelMonths, kAccelBarColour}};
}

void ReductionModel::showInterest() {
    chartTitle_ = kChartTitleInterest;
    chartBars_ = {{"Norm", norm_.NormInterest, kNormBarColour},
                  {"Accel", accel_.AccelInterest, kAccelBarColour}};
}

// changes is a bit set: 1 for the pledge, 2 for the strategy and 3 for both, and it is returned
// along with the text. While Recalculate is enabled the current values were never computed, so
// nothing is offered.
ClosingQuestion ReductionModel::closingQuestion() const {
    if (recalculateEnabled_) {
        return {}; // a choice not computed, or an aborted search: nothing to carry back
    }
    const int changes = (currentPledge_ != originalPledge_ ? 1 : 0) +
                        (currentStrategy_ != originalStrategy_ ? 2 : 0);
    if (changes == 0) {
        return {};
    }
    const auto pledgeText = [this](double pledge) {
        return CurrencyIntText(currency_, TruncUnits(pledge));
    };
    std::string text = changes == 3 ? "The following changes have been made:\n\n"
                                    : "The following change has been made:\n\n";
    if (changes & 1) {
        text += "Current Pledge Money:  " + pledgeText(currentPledge_) + "\n" +
                "Original Pledge Money:  " + pledgeText(originalPledge_) + "\n\n";
    }
    if (changes & 2) {
        text += "Current Strategy:  " + StrategyName(currentStrategy_) + "\n" +
                "Original Strategy:  " + StrategyName(originalStrategy_) + "\n\n";
    }
    text += "Would you like to update the Main Screen with these new changes?";
    text += "       \n";
    return {changes, text};
}

// The strategy and pledge texts are the current ones, not the originals. The rows come from
// inputs() read now, in plan_'s current order, which matches NormDebtInterest as changeStrategy
// permuted it.
PayoffSummaryData ReductionModel::payoffSummaryData() const {
    PayoffSummaryData d;
    d.currency = currency_;
    d.strategy = currentStrategy_;
    d.pledgeMoneyField = summaryTexts_.PledgeMoney;
    d.startMonthField = summaryTexts_.StartMonth;
    d.pmtsPlusPledgeField = summaryTexts_.PmtsPlusPledge;
    d.startMonth = plan_.startMonth();
    d.startYear = plan_.startYear();
    d.NormMonths = norm_.NormMonths;
    d.NormInterest = norm_.NormInterest;
    d.NormPaid = norm_.NormPaid;
    d.AccelMonths = accel_.AccelMonths;
    d.AccelInterest = accel_.AccelInterest;
    d.AccelPaid = accel_.AccelPaid;
    d.LossPerMonth = accel_.LossPerMonth;
    d.LossPerYear = accel_.LossPerYear;
    d.PaymentsPlusPledge = summary_.PaymentsPlusPledge;
    const PayoffInputs in = inputs();
    for (int i = 0; i < in.count; ++i) {
        d.rows.push_back({plan_.name(i), in.apr[i], in.balance[i], in.payment[i], in.minimum[i],
                          norm_.NormDebtInterest[i]});
    }
    if (!events_.empty()) {
        d.events = EventLines(events_, currency_);
        d.promoWarnings = promoWarnings();
        d.lumpSumMonths = lumpSumMonths();
    }
    return d;
}

} // namespace quenta
