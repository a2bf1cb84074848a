#pragma once
#include "core/plan/PlanState.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quenta {

// The comparison cannot be made: the normal payoff never ends, or a figure is out of range.
struct ComparisonRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The accelerated payoff of one strategy at one pledge.
struct StrategyCell {
    std::int64_t pledge = 0;
    bool neverEnds = false;
    std::string neverEndingName; // the creditor whose payment never covers its interest
    std::int64_t months = 0;
    std::int64_t interest = 0;
    std::int64_t paid = 0;
    std::int64_t interestSaved = 0; // against the normal payoff
    std::string debtFreeDate;       // "Mar  2031"
    // The month each creditor is paid off in, in this strategy's order (-1: never).
    std::vector<std::int64_t> paidOffMonth;
};

struct StrategyRow {
    int strategy = 0;
    std::vector<std::string> order;  // creditor names in this strategy's order
    std::vector<StrategyCell> cells; // one per pledge
};

struct StrategyComparison {
    std::vector<std::int64_t> pledges;
    std::vector<StrategyRow> rows; // the seven strategies, 0..6
    std::int64_t normMonths = 0;
    std::int64_t normInterest = 0;
    std::int64_t normPaid = 0;
    std::string normDebtFreeDate;
    int startMonth = 1;
    int startYear = 0;

    // The best strategy at the pledge in `column`: fewest months, then least interest, then
    // the lower strategy number; none when no strategy ends.
    std::optional<int> best(std::size_t column) const;
};

// At most this many pledges are compared at once.
inline constexpr std::size_t kMostComparedPledges = 4;

// The plan's pledge (whole units), 0, and the plan's pledge + 50 and + 100, each once.
std::vector<std::int64_t> DefaultComparisonPledges(double planPledge);

// Every strategy at every pledge, as the debt reduction screen computes them: the main
// screen's round trip sorted by the strategy, then the accelerated payoff with the pledge.
// `plan` is the main screen's state (its table). Throws ComparisonRefusal.
StrategyComparison CompareStrategies(const Globals& plan, const std::vector<std::int64_t>& pledges);

// The total owed at the end of each month, month 1 first, at most `maxMonths` months: for the
// normal payoff, and for the accelerated payoff of a strategy at a pledge.
std::vector<std::int64_t> NormalBalanceCurve(const Globals& plan, std::int64_t maxMonths);
std::vector<std::int64_t> AccelBalanceCurve(const Globals& plan, int strategy, std::int64_t pledge,
                                            std::int64_t maxMonths);

} // namespace quenta
