/*
 * Holds the state behind the strategy comparison screen: its own copy of the plan, the pledges,
 * the matrix from CompareStrategies, the selected cell and that cell's two thinned balance curves.
 * compute rebuilds the matrix and then the curves, and changePledge reruns it. selectCell only
 * rebuilds the curves. The text getters read the stored matrix, so they reflect the last compute
 * and give empty text after a refusal.
 */
#include "core/comparison/ComparisonModel.h"

#include "core/payoff/PayoffEngine.h"
#include "core/plan/MoneyText.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/Real6.h"
#include "core/plan/StrategyText.h"

#include <algorithm>

namespace quenta {
namespace {

// Pairs each month from ChartMonths with a balance: start for month 0, element month-1 otherwise.
// ChartMonths stays within the curve's length, so the index is in range.
std::vector<std::pair<double, double>> Thinned(std::int64_t start,
                                               const std::vector<std::int64_t>& curve) {
    std::vector<std::pair<double, double>> points;
    for (std::size_t month : ChartMonths(curve.size())) {
        points.emplace_back(static_cast<double>(month),
                            static_cast<double>(month == 0 ? start : curve[month - 1]));
    }
    return points;
}

} // namespace

// The copy's OnModifiedChanged callback is cleared and the strategy is clamped into range. The
// total owed is taken once, from a sorted copy, and serves as month 0 of both curves.
ComparisonModel::ComparisonModel(const Globals& plan, std::string currencySymbol)
    : plan_(plan), currency_(std::move(currencySymbol)) {
    plan_.OnModifiedChanged = nullptr;
    pledges_ = DefaultComparisonPledges(plan_.PledgeMoney);
    selectedStrategy_ = std::clamp<int>(plan_.Strategy, 0, kStrategyCount - 1);
    Globals sorted = plan_;
    PrepareSortedPlan(sorted);
    totalBalance_ = ShowDebtSummary(ReadPayoffInputs(sorted.PlanBuffer)).TotalBalance;
}

void ComparisonModel::compute() {
    refusal_.reset();
    // The matrix is cleared first, so a refusal leaves it empty rather than showing the previous
    // result.
    comparison_ = {};
    try {
        comparison_ = CompareStrategies(plan_, pledges_);
    } catch (const ComparisonRefusal& e) {
        refusal_ = e.what();
        comparison_ = {};
    }
    // Keeps the selected pledge inside the current list before the curves are rebuilt.
    selectedPledge_ = std::min(selectedPledge_, pledges_.size() - 1);
    refreshCurves();
}

void ComparisonModel::changePledge(std::size_t index, std::int64_t amount) {
    // Only an existing pledge or the next free slot may change, up to kMostComparedPledges
    // pledges, and a negative amount is ignored. With two pledges, index 2 appends and index 3 is
    // ignored.
    if (index > pledges_.size() || index >= kMostComparedPledges || amount < 0) {
        return;
    }
    if (index == pledges_.size()) {
        pledges_.push_back(amount);
    } else if (pledges_[index] == amount) {
        return;
    } else {
        pledges_[index] = amount;
    }
    compute();
}

void ComparisonModel::selectCell(int strategy, std::size_t pledgeIndex) {
    if (strategy < 0 || strategy >= kStrategyCount || pledgeIndex >= pledges_.size()) {
        return;
    }
    // A new cell changes only the curves; the matrix stays as last computed.
    if (strategy == selectedStrategy_ && pledgeIndex == selectedPledge_) {
        return;
    }
    selectedStrategy_ = strategy;
    selectedPledge_ = pledgeIndex;
    refreshCurves();
}

void ComparisonModel::refreshCurves() {
    normalCurve_.clear();
    accelCurve_.clear();
    // There are no curves while refused or when the matrix has no rows.
    if (refusal_ || comparison_.rows.empty()) {
        return;
    }
    normalCurve_ = Thinned(totalBalance_, NormalBalanceCurve(plan_, kComparisonCurveMonths));
    accelCurve_ = Thinned(totalBalance_,
                          AccelBalanceCurve(plan_, selectedStrategy_, pledges_[selectedPledge_],
                                            kComparisonCurveMonths));
}

std::string ComparisonModel::pledgeCaption(std::size_t index) const {
    if (index < pledges_.size()) {
        return CurrencyIntText(currency_, pledges_[index]);
    }
    return index == pledges_.size() ? "Add..." : "";
}

std::string ComparisonModel::cellText(int strategy, std::size_t pledgeIndex) const {
    // A strategy or pledge outside the matrix, including the empty matrix after a refusal, gives
    // empty text.
    if (strategy < 0 || static_cast<std::size_t>(strategy) >= comparison_.rows.size() ||
        pledgeIndex >= comparison_.rows[strategy].cells.size()) {
        return "";
    }
    const StrategyCell& c = comparison_.rows[strategy].cells[pledgeIndex];
    if (c.neverEnds) {
        return "Never\n" + c.neverEndingName + " is never paid off";
    }
    return c.debtFreeDate + "\n" + IntText(c.months) + " months\n" +
           CurrencyIntText(currency_, c.interest) + " interest\n" +
           CurrencyIntText(currency_, c.interestSaved) + " saved";
}

bool ComparisonModel::isBest(int strategy, std::size_t pledgeIndex) const {
    // An empty best for that pledge equals no strategy, so no cell is best.
    return comparison_.best(pledgeIndex) == strategy;
}

std::string ComparisonModel::cellSpokenText(int strategy, std::size_t pledgeIndex) const {
    std::string text;
    // Each newline becomes ", ", so the cell's lines read as one phrase.
    for (const char c : cellText(strategy, pledgeIndex)) {
        text += c == '\n' ? std::string(", ") : std::string(1, c);
    }
    return isBest(strategy, pledgeIndex) ? text + ", best" : text;
}

std::string ComparisonModel::normalText() const {
    if (refusal_ || comparison_.rows.empty()) {
        return "";
    }
    return "Normal payoff: debt free " + comparison_.normDebtFreeDate + " after " +
           IntText(comparison_.normMonths) + " months, " +
           CurrencyIntText(currency_, comparison_.normInterest) + " interest.";
}

std::string ComparisonModel::chartTitle() const {
    return ComparisonChartTitle(selectedStrategy_, CurrencyIntText(currency_, chosenPledge()));
}

bool ComparisonModel::useEnabled() const {
    // False on a refusal, on a selection outside the matrix, or when the selected cell never ends.
    return !refusal_ && static_cast<std::size_t>(selectedStrategy_) < comparison_.rows.size() &&
           selectedPledge_ < comparison_.rows[selectedStrategy_].cells.size() &&
           !comparison_.rows[selectedStrategy_].cells[selectedPledge_].neverEnds;
}

std::int64_t ComparisonModel::chosenPledge() const {
    // 0 when the selected pledge is not in the list.
    return selectedPledge_ < pledges_.size() ? pledges_[selectedPledge_] : 0;
}

ComparisonTexts ComparisonModel::reportTexts() const {
    return ComparisonReportTexts(plan_, comparison_, selectedStrategy_, selectedPledge_, currency_);
}

} // namespace quenta
