/*
 * Covers how creditor rows travel between PlainTextGrid and Globals, how ResetPlanState and the
 * modified flag behave, the tie-breaks of each sorting strategy, whole-row swaps and FitStartYear.
 * Fill writes the grid text and sets CreditorCount, and ReadGridIntoTable and RunSortRoundTrip
 * both read that count, so a test calls Fill before either of them.
 */
#include "core/plan/PlanState.h"
#include "core/plan/Clock.h"
#include "core/plan/MoneyText.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/StrategySorting.h"

#include <gtest/gtest.h>

using namespace quenta;

namespace {

struct Row {
    const char* name;
    const char* apr;
    double balance;
    double payment;
};

// Column 1 gets the name, column 2 the APR text, columns 3 and 4 the balance and payment as padded
// money cells, and column 5 a fixed 15. The row count ends up in CreditorCount.
void Fill(Globals& g, PlainTextGrid& grid, std::initializer_list<Row> rows) {
    g.CreditorCount = 0;
    for (const Row& r : rows) {
        const int i = g.CreditorCount++;
        grid.setCell(1, i, r.name);
        grid.setCell(2, i, r.apr);
        grid.setCell(3, i, MoneyColumnText(r.balance));
        grid.setCell(4, i, MoneyColumnText(r.payment));
        grid.setCell(5, i, MoneyColumnText(15));
    }
}

// Returns the first CreditorCount names, the rows the plan holds.
std::vector<std::string> Order(const Globals& g) {
    return {g.Creditors.CreditorName.begin(), g.Creditors.CreditorName.begin() + g.CreditorCount};
}

} // namespace

TEST(PlanState, GridReadingCutsNamesAndAvoidsZeroBalanceRatio) {
    Globals g;
    PlainTextGrid grid;
    Fill(g, grid, {{"A very long creditor", "15.5", 0, 25}, {"B", "9", 1000, 25}});
    // Names are cut to 12 characters, trailing space included. The pay ratio is payment over
    // balance, 25/1000 = 0.025, and it stays 0 when the balance is 0 instead of dividing by zero.
    ReadGridIntoTable(g, grid);
    EXPECT_EQ(g.Creditors.CreditorName[0], "A very long ");
    EXPECT_EQ(g.Creditors.CreditorPayRatio[0], 0.0);
    EXPECT_EQ(g.Creditors.CreditorPayRatio[1], 0.025);
    ShowTableInGrid(g, grid);
    // Shown APR text has two decimals, so 15.5 comes back as 15.50.
    EXPECT_EQ(grid.cell(2, 0), "15.50");
    EXPECT_EQ(grid.cell(3, 1), MoneyColumnText(1000));
}

TEST(PlanState, ResetUsesTodayAndDefaults) {
    // The injected date makes the start month and year after the reset predictable.
    // ResetTodaySource right after puts the normal date source back for other tests.
    SetTodaySource([] { return YearMonthDay{2026, 12, 13}; });
    Globals g;
    g.Strategy = 4;
    g.PledgeMoney = 100;
    g.RepayPlan = 1;
    g.CreditorCount = 3;
    g.Client.ClientFirstName = "Ann";
    ResetPlanState(g);
    ResetTodaySource();
    EXPECT_EQ(g.StartMonth, 12);
    EXPECT_EQ(g.StartYear, 2026);
    EXPECT_EQ(g.Strategy, 0);
    EXPECT_EQ(g.PledgeMoney, 0);
    EXPECT_EQ(g.RepayPlan, 0);
    EXPECT_EQ(g.CreditorCount, 0);
    EXPECT_TRUE(g.Client.ClientFirstName.empty());
}

TEST(PlanState, ModifiedStateIsObserved) {
    Globals g;
    std::vector<bool> seen;
    // The callback records every change of the flag, so the expected list holds one value per
    // change, in order.
    g.OnModifiedChanged = [&](bool m) { seen.push_back(m); };
    MarkModified(g);
    EXPECT_TRUE(g.PlanModified);
    g.ClientInfoChanged = true;
    ClearModified(g);
    EXPECT_FALSE(g.PlanModified);
    EXPECT_FALSE(g.ClientInfoChanged);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(Sorting, TieBreaksOfEachStrategy) {
    struct Case {
        std::uint8_t strategy;
        std::vector<std::string> order;
    };
    // E and F share balance 500 and payment 50; A and B share APR 18.
    const Case cases[] = {
        {0, {"B", "A", "C", "E", "F", "D"}}, // APR: equal APRs by higher pay ratio
        {1, {"B", "E", "F", "A", "C", "D"}}, // Quick: ties keep their order; zero balance last
        {2, {"A", "B", "C", "D", "E", "F"}}, // Custom: untouched
        {3, {"D", "B", "E", "F", "C", "A"}}, // LowBal: equal balances in Quick order
        {4, {"A", "C", "E", "F", "B", "D"}}, // HiBal: equal balances in APR order
        {5, {"D", "C", "E", "F", "B", "A"}}, // LowPmt: equal payments in Quick order
        {6, {"B", "A", "E", "F", "C", "D"}}, // HiPmt: equal payments in APR order
    };
    for (const Case& c : cases) {
        Globals g;
        PlainTextGrid grid;
        // Worked tie for APR order: A and B share 18%, but B pays 100 on 400 (ratio 0.25) and A
        // pays 100 on 2000 (ratio 0.05), so B leads. D, with 0% APR and a zero balance, ends last
        // in five of the seven strategies.
        Fill(g, grid,
             {{"A", "18", 2000, 100},
              {"B", "18", 400, 100},
              {"C", "12", 1000, 30},
              {"D", "0", 0, 10},
              {"E", "10", 500, 50},
              {"F", "10", 500, 50}});
        g.Strategy = c.strategy;
        // RunSortRoundTrip reads the grid, sorts and shows the result, so both Globals and grid
        // row 0 reflect the new order.
        RunSortRoundTrip(g, grid);
        EXPECT_EQ(Order(g), c.order) << "strategy " << int(c.strategy);
        EXPECT_EQ(grid.cell(1, 0), c.order[0]);
    }
}

TEST(Sorting, OneRowIsNeverChanged) {
    PlanRecord r;
    InitPlanRecord(r);
    r.setCount(1);
    r.setName(0, "Only");
    const PlanRecord before = r;
    // Every strategy index below kStrategyCount must leave a one-row record unchanged byte for
    // byte.
    for (std::uint8_t s = 0; s < kStrategyCount; ++s) {
        SortByStrategy(r, s);
        EXPECT_EQ(r.bytes(), before.bytes());
    }
}

TEST(Sorting, SwapMovesWholeRowsOnly) {
    PlanRecord r;
    InitPlanRecord(r);
    r.setCount(2);
    r.setName(0, "First");
    r.setName(1, "Second");
    r.setApr(0, DoubleToReal6(1));
    r.setApr(1, DoubleToReal6(2));
    r.setKind(0, 1);
    r.setKind(1, 2);
    r.setClient(0, "Mr.");
    // Name, APR and kind move with their row, while the client string at slot 0 stays put.
    SwapEntries(r, 2);
    EXPECT_EQ(r.name(0), "Second");
    EXPECT_EQ(Real6ToDouble(r.apr(0)), 2);
    EXPECT_EQ(r.kind(0), 2);
    EXPECT_EQ(r.name(1), "First");
    EXPECT_EQ(r.client(0), "Mr.");
}

TEST(PlanLoading, StartYearFitsTheYearList) {
    // With current year 2026, the cases keep years from 1990 to 2031. 0 gives the current year,
    // 20251 becomes 2025, and the other years out of that range fall back to 1995.
    EXPECT_EQ(FitStartYear(2025, 2026), 2025);
    EXPECT_EQ(FitStartYear(1990, 2026), 1990);
    EXPECT_EQ(FitStartYear(2031, 2026), 2031);
    EXPECT_EQ(FitStartYear(2032, 2026), 1995);
    EXPECT_EQ(FitStartYear(1985, 2026), 1995);
    EXPECT_EQ(FitStartYear(0, 2026), 2026);
    EXPECT_EQ(FitStartYear(20251, 2026), 2025);
    EXPECT_EQ(FitStartYear(-2025, 2026), 1995);
}
