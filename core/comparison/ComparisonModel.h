#pragma once
#include "core/comparison/ComparisonFile.h"
#include "core/comparison/StrategyComparison.h"
#include "core/plan/PlanState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quenta {

// What the strategy comparison screen shows and does, without its widgets: the pledges, the
// matrix of every strategy at every pledge with the best cell of each pledge, the selected
// cell and its balance curve, and the choice handed back to the main screen.
class ComparisonModel {
public:
    // `plan` is the main screen's state after its round trip.
    ComparisonModel(const Globals& plan, std::string currencySymbol);

    // Runs the comparison for the pledges (the defaults first); a plan that cannot be compared
    // leaves refusal() set and an empty matrix.
    void compute();
    // The pledge button `index` (0..3) got a new amount: replaces that pledge, or adds one when
    // the button was the empty one after the last.
    void changePledge(std::size_t index, std::int64_t amount);
    // A cell chosen in the table: its strategy is the one offered, its pledge shown in the chart.
    void selectCell(int strategy, std::size_t pledgeIndex);

    const std::vector<std::int64_t>& pledges() const { return pledges_; }
    // The caption of pledge button `index`: the amount, or "Add..." for the next free one and
    // empty for those after it.
    std::string pledgeCaption(std::size_t index) const;
    bool pledgeButtonEnabled(std::size_t index) const { return index <= pledges_.size(); }

    const std::optional<std::string>& refusal() const { return refusal_; }
    const StrategyComparison& comparison() const { return comparison_; }
    // Four lines: debt-free date, months, interest, interest saved ("Never" and the creditor
    // for a run that never ends).
    std::string cellText(int strategy, std::size_t pledgeIndex) const;
    bool isBest(int strategy, std::size_t pledgeIndex) const;
    // What a screen reader says of a cell: its lines, and "best" for the best cell of its
    // pledge (which the screen shows by colour and bold type).
    std::string cellSpokenText(int strategy, std::size_t pledgeIndex) const;
    std::string normalText() const;

    int selectedStrategy() const { return selectedStrategy_; }
    std::size_t selectedPledge() const { return selectedPledge_; }
    std::string chartTitle() const;
    // The total owed month by month (month 0 = the start) for the normal payoff and for the
    // selected cell, thinned out to at most kComparisonChartPoints points.
    std::vector<std::pair<double, double>> normalCurve() const { return normalCurve_; }
    std::vector<std::pair<double, double>> accelCurve() const { return accelCurve_; }

    // "Use This Strategy": possible when the selected cell ends.
    bool useEnabled() const;
    std::int64_t chosenPledge() const;

    // The report's texts for the current selection.
    ComparisonTexts reportTexts() const;

private:
    void refreshCurves();

    Globals plan_;
    std::string currency_;
    std::vector<std::int64_t> pledges_;
    StrategyComparison comparison_;
    std::optional<std::string> refusal_;
    int selectedStrategy_ = 0;
    std::size_t selectedPledge_ = 0;
    std::int64_t totalBalance_ = 0;
    std::vector<std::pair<double, double>> normalCurve_;
    std::vector<std::pair<double, double>> accelCurve_;
};

} // namespace quenta
