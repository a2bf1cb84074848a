/*
 * Tests the strategy comparison. It checks how the best strategy is picked for each pledge column,
 * and the matrix that CompareStrategies builds from a small plan. It also checks the two balance
 * curves, the round trip of the compare report file through ComparisonFileLines and
 * ParseComparisonFile, and the refusal of a plan whose normal payoff never ends. PlanOf builds the
 * plans and Cell builds the matrix cells for these checks.
 */
#include "core/comparison/StrategyComparison.h"
#include "core/comparison/ComparisonFile.h"

#include <gtest/gtest.h>

using namespace quenta;

namespace {

// Each row fills the next creditor slot, with CreditorCount used as the index. The minimum payment
// equals the given payment, the pay ratio is payment over balance, and every creditor gets kind 2.
// The plan starts in month 1 of 2027.
Globals PlanOf(std::initializer_list<std::tuple<const char*, double, double, double>> rows) {
    Globals g;
    ResetPlanState(g);
    InitPlanRecord(g.PlanBuffer);
    g.StartMonth = 1;
    g.StartYear = 2027;
    for (const auto& [name, apr, balance, payment] : rows) {
        const int i = g.CreditorCount++;
        g.Creditors.CreditorName[i] = name;
        g.Creditors.CreditorApr[i] = apr;
        g.Creditors.CreditorBalance[i] = balance;
        g.Creditors.CreditorPayment[i] = payment;
        g.Creditors.CreditorMinPayment[i] = payment;
        g.Creditors.CreditorPayRatio[i] = payment / balance;
        g.Creditors.CreditorKind[i] = 2;
    }
    return g;
}

StrategyCell Cell(std::int64_t months, std::int64_t interest, bool never = false) {
    StrategyCell c;
    c.months = months;
    c.interest = interest;
    c.neverEnds = never;
    return c;
}

} // namespace

// Column 0 holds 50, 48, 48 and 49 months, so strategies 1 and 2 tie at 48 months and 950 interest
// and the lower index, 1, wins. Column 1 holds 40, 40, 39 and 40, so strategy 2 wins with 39
// months even though it pays 800 interest. Column 2 never ends for any strategy, so no strategy is
// best.
TEST(StrategyComparison, BestCellIsFewestMonthsThenLeastInterestThenFirstStrategy) {
    StrategyComparison c;
    c.pledges = {0, 100, 200};
    const StrategyCell cells[4][3] = {
        {Cell(50, 900), Cell(40, 500), Cell(0, 0, true)},
        {Cell(48, 950), Cell(40, 400), Cell(0, 0, true)},
        {Cell(48, 950), Cell(39, 800), Cell(0, 0, true)},
        {Cell(49, 100), Cell(40, 400), Cell(0, 0, true)},
    };
    for (int s = 0; s < 4; ++s) {
        c.rows.push_back({s, {}, {cells[s][0], cells[s][1], cells[s][2]}});
    }
    EXPECT_EQ(c.best(0), 1); // 48 months twice: the same interest, the lower strategy
    EXPECT_EQ(c.best(1), 2); // fewest months beats less interest
    EXPECT_EQ(c.best(2), std::nullopt);
}

TEST(StrategyComparison, MatrixCurvesAndReportFile) {
    // The two balances total 7000, which is the figure that the first curve point and the
    // accelerated curve's first value are checked against.
    const Globals g = PlanOf({{"Small", 20, 1000, 50}, {"Large", 5, 6000, 120}});
    const StrategyComparison c = CompareStrategies(g, {0, 100});
    // Seven strategy rows are expected. Row 3 orders by lowest balance, and row 4 puts Large
    // first.
    ASSERT_EQ(c.rows.size(), 7u);
    EXPECT_EQ(c.rows[3].order, (std::vector<std::string>{"Small", "Large"})); // lowest balance
    EXPECT_EQ(c.rows[4].order, (std::vector<std::string>{"Large", "Small"}));
    // This is strategy 3 at the second pledge, 100. Its second payoff month equals the plan's
    // months, so the last payoff ends the plan. Its interest saved is the normal interest minus
    // its own interest.
    const StrategyCell& cell = c.rows[3].cells[1];
    EXPECT_FALSE(cell.neverEnds);
    EXPECT_EQ(cell.pledge, 100);
    EXPECT_LT(cell.months, c.rows[3].cells[0].months);
    EXPECT_EQ(cell.paidOffMonth.size(), 2u);
    EXPECT_EQ(cell.paidOffMonth[1], cell.months);
    EXPECT_EQ(cell.interestSaved, c.normInterest - cell.interest);

    // The normal curve has one value per month of the normal payoff and ends at a zero balance.
    const auto normal = NormalBalanceCurve(g, 10000);
    EXPECT_EQ(static_cast<std::int64_t>(normal.size()), c.normMonths);
    EXPECT_EQ(normal.back(), 0);
    // The arguments are strategy 3 and pledge 100, the same as the checked cell, so the curve has
    // as many values as that cell has months. Its first value is already below the 7000 owed.
    const auto accel = AccelBalanceCurve(g, 3, 100, 10000);
    EXPECT_EQ(static_cast<std::int64_t>(accel.size()), cell.months);
    EXPECT_LT(accel.front(), 7000);

    // compare.sum reads back as written.
    const ComparisonTexts texts = ComparisonReportTexts(g, c, 3, 1, "$");
    // Pledges are formatted with the currency symbol that was passed in.
    EXPECT_EQ(texts.pledges, (std::vector<std::string>{"$0", "$100"}));
    // Month 0 shows both curves at the full 7000.
    EXPECT_EQ(texts.points.front(), (std::array<std::int64_t, 3>{0, 7000, 7000}));
    EXPECT_EQ(texts.points.back()[0], c.normMonths);
    // Parsing the written lines and writing them again must give the same lines.
    const ComparisonTexts back = ParseComparisonFile(ComparisonFileLines(texts));
    EXPECT_EQ(ComparisonFileLines(back), ComparisonFileLines(texts));
    EXPECT_EQ(back.rows[3].name, "Lowest Balance First");
    EXPECT_EQ(back.chartTitle, "Total owed: normal payoff and Lowest Balance First at $100");

    // A file with its last line cut, and then one whose first line reads "9", must each be refused
    // with std::runtime_error.
    std::vector<std::string> damaged = ComparisonFileLines(texts);
    damaged.resize(damaged.size() - 1);
    EXPECT_THROW(ParseComparisonFile(damaged), std::runtime_error);
    damaged[0] = "9";
    EXPECT_THROW(ParseComparisonFile(damaged), std::runtime_error);
}

// Stuck owes about 10000 × 24 % / 12 = 200 of interest a month, which is more than its 150
// payment, so its normal payoff never ends. The refusal message must name it.
TEST(StrategyComparison, ANormalPayoffThatNeverEndsIsRefusedByName) {
    const Globals g = PlanOf({{"Ok", 5, 1000, 100}, {"Stuck", 24, 10000, 150}});
    try {
        CompareStrategies(g, {0});
        FAIL() << "no refusal";
    } catch (const ComparisonRefusal& e) {
        EXPECT_NE(std::string(e.what()).find("Stuck"), std::string::npos) << e.what();
    }
}
