/*
 * Checks the month counter's range and SearchForPledge. Plan computes the summary and normal
 * payoff once. months(pledge) reruns only the accelerated payoff with the pledge swapped, which
 * gives the month count the search aims at. The tests require a whole pledge that reaches the
 * target while one unit less misses it. They also cover the fallback when no whole pledge lands
 * exactly on the target, the one-month case, and an observer that stops the search.
 */
#include "core/payoff/PledgeSearch.h"
#include "core/payoff/ReductionModel.h"
#include "tests/core/payoff/PayoffTestPlans.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quenta;
using namespace quenta::test;

namespace {

struct Plan {
    PayoffInputs in;
    DebtSummary summary;
    NormPayoff norm;

    explicit Plan(PayoffInputs inputs)
        : in(inputs), summary(ShowDebtSummary(in)), norm(RunNormPayoff(in)) {}

    // Works on a copy, so the plan's own pledge stays 0. The summary and normal payoff from
    // construction are reused unchanged.
    std::int64_t months(double pledge) const {
        PayoffInputs trial = in;
        trial.pledge = pledge;
        return RunAccelPayoff(trial, summary, norm).AccelMonths;
    }
    PledgeSearchResult search(int target, const PledgeSearchObserver& observer = {}) const {
        return SearchForPledge(in, target, summary, norm, observer);
    }
};

const std::vector<TestDebt> kHousehold = {
    {18, 1000, 30, 15}, {24.99, 500, 25, 15}, {7.25, 5000, 150}, {0, 1200, 100.40}};

// Maximum is the zero-pledge month count less one, at least 1 and capped at 150 (150 when
// unknown). Position is 12, or the maximum if that is smaller. Examples: 40 gives 39 and 12, 12
// gives 11 and 11, 0 gives 1 and 1.
TEST(MonthCounter, RunsToOneMonthShortOfThePlanWithoutPledgeAndAtMost150) {
    const struct {
        std::optional<std::int64_t> zeroPledgeMonths;
        int maximum;
        int position;
    } cases[] = {{40, 39, 12}, {400, 150, 12}, {13, 12, 12}, {12, 11, 11},
                 {2, 1, 1},    {1, 1, 1},      {0, 1, 1},    {std::nullopt, 150, 12}};
    for (const auto& c : cases) {
        const MonthCounterRange range = MonthCounterFor(c.zeroPledgeMonths);
        EXPECT_EQ(range.minimum, 1);
        EXPECT_EQ(range.maximum, c.maximum) << c.zeroPledgeMonths.value_or(-1);
        EXPECT_EQ(range.position, c.position) << c.zeroPledgeMonths.value_or(-1);
    }
}

TEST(PledgeSearch, FindsTheSmallestWholePledgeReachingTheTargetExactly) {
    for (const bool deferred : {false, true}) {
        const Plan plan(MakeInputs(kHousehold, 0, deferred));
        const std::int64_t zero = plan.months(0);
        ASSERT_GT(zero, 13);
        for (const int target : {static_cast<int>(zero) - 1, 12, 2}) {
            const PledgeSearchResult found = plan.search(target);
            EXPECT_FALSE(found.aborted);
            EXPECT_FALSE(found.fellBack) << target;
            EXPECT_EQ(found.pledge, std::trunc(found.pledge));
            EXPECT_EQ(plan.months(found.pledge), target) << target << (deferred ? " deferred" : "");
            // One unit less must miss the target, which shows the pledge found is the smallest.
            EXPECT_GT(plan.months(found.pledge - 1), target) << target;
        }
    }
}

TEST(PledgeSearch, WhereNoWholePledgeHitsTheTargetTakesTheSmallestThatReachesIt) {
    // Small regular payments: one unit of pledge shortens the plan by more than a month.
    const Plan plan(MakeInputs({{14.05, 481, 18, 15}, {27.13, 358.95, 15.11, 15}}));
    // Pins the plan's length so the targets 30 and 31 sit just below it.
    ASSERT_EQ(plan.months(0), 34);
    for (const int target : {30, 31}) {
        const PledgeSearchResult found = plan.search(target);
        EXPECT_TRUE(found.fellBack) << target;
        EXPECT_LE(plan.months(found.pledge), target) << target;
        EXPECT_GT(plan.months(found.pledge - 1), target) << target;
    }
}

TEST(PledgeSearch, OneMonthTakesThePledgeCoveringEverythingAtOnce) {
    // Balances 1000 + 600 and their first month's interest, less the regular payments.
    const Plan plan(MakeInputs({{0, 1000, 100}, {12, 600, 50}}));
    const PledgeSearchResult found = plan.search(1);
    // Pledge plus payments of 150 must exceed the 1606 owed in month 1, so the pledge is 1457. The
    // search settles it in one trial.
    EXPECT_EQ(found.pledge, 1000 + 600 + 6 - 150 + 1);
    EXPECT_EQ(found.trials, 1);
    EXPECT_EQ(plan.months(found.pledge), 1);
}

TEST(PledgeSearch, StopsAtOnceWhenAborted) {
    const Plan plan(MakeInputs(kHousehold));
    int calls = 0;
    // A true return from the observer stops the search. Here it returns true on the fourth call,
    // if that call carries a result, and three finished trials are then reported.
    const PledgeSearchResult found = plan.search(12, [&](const PledgeTrial& trial) {
        ++calls;
        return trial.result != nullptr && calls == 4;
    });
    EXPECT_TRUE(found.aborted);
    EXPECT_EQ(found.trials, 3);
}

} // namespace
