#include "core/payoff/PayoffEngine.h"
#include "tests/core/payoff/PayoffTestPlans.h"

#include <gtest/gtest.h>

#include <random>

namespace quenta {
namespace {

using test::MakePlanRecord;
using test::TestDebt;

PlanEvent Lump(int year, int month, double amount, std::string creditor = "") {
    return {year, month, PlanEventKind::LumpSum, amount, std::move(creditor)};
}
PlanEvent Step(int year, int month, double amount) {
    return {year, month, PlanEventKind::PledgeStep, amount};
}
PlanEvent Rate(int year, int month, std::string creditor, double apr, bool deferred = false) {
    return {year, month, PlanEventKind::RateChange, 0.0, std::move(creditor), apr, deferred};
}

struct Runs {
    DebtSummary summary;
    NormPayoff norm;
    AccelPayoff accel;
    AccelSchedule schedule;
};

Runs RunWith(const PlanRecord& plan, const PlanEvents& events, bool singly = false) {
    const PayoffInputs in = ReadPayoffInputs(plan, events);
    Runs r;
    r.summary = ShowDebtSummary(in);
    r.norm = RunNormPayoff(in);
    AccelOptions options;
    options.schedule = &r.schedule;
    options.everyMonthSingly = singly;
    r.accel = RunAccelPayoff(in, r.summary, r.norm, options);
    return r;
}

const TestDebt kLoan1000{0, 1000, 100, -1, -1, "Loan"};

struct EventCase {
    const char* what;
    std::vector<TestDebt> debts;
    double pledge;
    PlanEvents events;
    std::int64_t normMonths;
    std::int64_t accelMonths;
    std::int64_t accelPaid;
    // Whole-unit balances after the first months of the accelerated schedule, row by row.
    std::vector<std::vector<std::int64_t>> balances;
};

TEST(PayoffEvents, HandComputedPlans) {
    const std::vector<EventCase> cases = {
        // 1,000 at 0 % paying 100; 300 more in month 2: 900, 500, 400 ... 0 in month 7. The
        // normal payoff ignores lump sums.
        {"lump sum", {kLoan1000}, 0, {Lump(2024, 2, 300)}, 10, 7, 1000, {{900}, {500}, {400}}},
        // Two loans of 500 paying 100; 200 for the second in month 2. Month 1: 400 | 400.
        // Month 2: the first pays 100 (300), the second 100 + 200 (100). Month 3: 200 | 0.
        // Month 4: the first takes the freed 100: 0.
        {"lump sum aimed at the second row",
         {{0, 500, 100, -1, -1, "A"}, {0, 500, 100, -1, -1, "B"}},
         0,
         {Lump(2024, 2, 200, "B")},
         5,
         4,
         1000,
         {{400, 400}, {300, 100}, {200, 0}, {0, 0}}},
        // The same lump sum without a creditor goes to the first row: 100 | 300 after month 2.
        {"lump sum into the pool",
         {{0, 500, 100, -1, -1, "A"}, {0, 500, 100, -1, -1, "B"}},
         0,
         {Lump(2024, 2, 200)},
         5,
         4,
         1000,
         {{400, 400}, {100, 300}, {0, 200}, {0, 0}}},
        // A lump sum for a debt already paid off joins the pool. Month 1: A 0, B 400. Month 2:
        // 200 + A's freed 100 + B's 100 take B to 0.
        {"lump sum for a paid-off debt",
         {{0, 100, 100, -1, -1, "A"}, {0, 500, 100, -1, -1, "B"}},
         0,
         {Lump(2024, 2, 200, "A")},
         5,
         2,
         600,
         {{0, 400}, {0, 0}}},
        // Pledge 50, then -80 from month 3: 150, 150, then the pledge is max(0, -30) = 0:
        // 700 left at 100 a month, 9 months in all.
        {"negative pledge step",
         {kLoan1000},
         50,
         {Step(2024, 3, -80)},
         10,
         9,
         1000,
         {{850}, {700}, {600}}},
        // An event after the plan's end changes nothing.
        {"event after the end", {kLoan1000}, 0, {Lump(2030, 1, 500)}, 10, 10, 1000, {{900}}},
        // Month 2 has a lump sum of 100, a pledge step of 100 and 12 % from then on: 909 owed,
        // 300 paid: 609. Then 200 a month at 1 %: 415.09, 219.24, 21.43, and 21.64 (paid 22)
        // in month 6. Paid 100 + 300 + 200 * 3 + 22.
        {"several events in one month",
         {kLoan1000},
         0,
         {Rate(2024, 2, "Loan", 12), Step(2024, 2, 100), Lump(2024, 2, 100)},
         11,
         6,
         1022,
         {{900}, {609}, {415}, {219}, {21}, {0}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PlanRecord plan = MakePlanRecord(c.debts, c.pledge);
        const Runs r = RunWith(plan, c.events);
        EXPECT_EQ(r.norm.NormMonths, c.normMonths);
        EXPECT_EQ(r.accel.AccelMonths, c.accelMonths);
        EXPECT_EQ(r.accel.AccelPaid, c.accelPaid);
        for (std::size_t m = 0; m < c.balances.size(); ++m) {
            for (std::size_t row = 0; row < c.balances[m].size(); ++row) {
                EXPECT_EQ(r.schedule[static_cast<std::int64_t>(m + 1)].balance[row],
                          c.balances[m][row])
                    << "month " << m + 1 << " row " << row;
            }
        }
    }
}

TEST(PayoffEvents, RateChangeOnACardInBothPayoffs) {
    // A card of 1,000 at 0 % paying 100 (ratio 0.1, minimum 20), 12 % from month 3.
    const PlanRecord plan = MakePlanRecord({{0, 1000, 100, 20, 0.1, "Card"}});
    const PayoffInputs in = ReadPayoffInputs(plan, {Rate(2024, 3, "Card", 12)});
    // Normal: 900 after the entered payment, 810 after 90, then 1 %: 810 + 8.10 - 81 =
    // 737.10, and 737.10 + 7.37 - 74 = 670.47.
    NormalDebtRun card(in, 0);
    const double expected[] = {900, 810, 737.10, 670.47};
    for (const double balance : expected) {
        card.nextMonth();
        EXPECT_DOUBLE_EQ(card.balance(), balance);
    }
    EXPECT_DOUBLE_EQ(card.interest(), 7.37);
    // Accelerated: the card keeps paying 100: 900, 800, 808 - 100 = 708, 715.08 - 100.
    const Runs r = RunWith(plan, {Rate(2024, 3, "Card", 12)});
    EXPECT_EQ(r.schedule[3].balance[0], 708);
    EXPECT_EQ(r.schedule[4].balance[0], 615);
    EXPECT_GT(r.norm.NormInterest, 0);
    EXPECT_GT(r.accel.AccelInterest, 0);
}

TEST(PayoffEvents, DeferredInterestIsChargedOnlyOnADebtStillOwing) {
    // 1,000 at 0 % paying 100, 12 % deferred from month 6. Months 1..5 start at 1,000 ... 600:
    // the new rate would have charged 10 + 9 + 8 + 7 + 6 = 40, added at the start of month 6
    // (540), then 1 % a month: 11 months, interest 58.01, paid 1,058.01.
    const PlanRecord plan = MakePlanRecord({kLoan1000}, 0, false, 1, 2027);
    const PlanEvents promo = {Rate(2027, 6, "Loan", 12, true)};
    const Runs charged = RunWith(plan, promo);
    EXPECT_EQ(charged.norm.NormMonths, 11);
    EXPECT_DOUBLE_EQ(charged.norm.NormDebtInterest[0], 58.01);
    EXPECT_EQ(charged.norm.NormPaid, 1058);
    EXPECT_EQ(charged.accel.AccelMonths, 11);
    EXPECT_EQ(charged.accel.AccelInterest, 58);
    EXPECT_EQ(charged.schedule[6].balance[0], 445); // 540 + 5.40 - 100
    for (const auto* promos : {&charged.norm.Promos, &charged.accel.Promos}) {
        ASSERT_EQ(promos->size(), 1u);
        EXPECT_EQ(promos->front().deadline, 6);
        EXPECT_EQ(promos->front().clearedMonth, 11);
        EXPECT_DOUBLE_EQ(promos->front().charged, 40);
        EXPECT_FALSE(promos->front().inTime());
    }

    // With 600 more in month 2 the accelerated payoff clears it in month 4 and owes nothing
    // extra (900, 200, 100, 0); the normal payoff still pays the 40.
    PlanEvents withLump = promo;
    withLump.push_back(Lump(2027, 2, 600));
    const Runs cleared = RunWith(plan, withLump);
    EXPECT_EQ(cleared.accel.AccelMonths, 4);
    EXPECT_EQ(cleared.accel.AccelInterest, 0);
    ASSERT_EQ(cleared.accel.Promos.size(), 1u);
    EXPECT_EQ(cleared.accel.Promos[0].clearedMonth, 4);
    EXPECT_EQ(cleared.accel.Promos[0].charged, 0);
    EXPECT_TRUE(cleared.accel.Promos[0].inTime());
    EXPECT_DOUBLE_EQ(cleared.norm.Promos[0].charged, 40);
}

// Random plans: loans and cards, some paid off, with and without pledge.
PlanRecord RandomPlan(std::mt19937& rng, int debts) {
    std::uniform_int_distribution<int> apr(0, 2500);
    std::uniform_int_distribution<int> balance(0, 200000);
    std::vector<TestDebt> list;
    for (int i = 0; i < debts; ++i) {
        const double b = balance(rng) / 4 * 4;
        const double a = apr(rng) / 100.0;
        const double pay = std::max(15.0, std::ceil(b * (a / 1200 + 0.01)) + 5);
        const bool card = rng() % 2 == 0;
        list.push_back({a, b, pay, card ? std::max(15.0, pay / 2) : -1,
                        card ? (b == 0 ? 0.02 : pay / b) : -1, "D" + std::to_string(i)});
    }
    return MakePlanRecord(list, static_cast<double>(rng() % 400), rng() % 3 == 0);
}

void ExpectSameFigures(const Runs& a, const Runs& b) {
    EXPECT_EQ(a.norm.NormMonths, b.norm.NormMonths);
    EXPECT_EQ(a.norm.NormInterest, b.norm.NormInterest);
    EXPECT_EQ(a.norm.NormPaid, b.norm.NormPaid);
    EXPECT_EQ(a.norm.NormDebtInterest, b.norm.NormDebtInterest);
    EXPECT_EQ(a.norm.NeverEndingRow, b.norm.NeverEndingRow);
    EXPECT_EQ(a.accel.AccelMonths, b.accel.AccelMonths);
    EXPECT_EQ(a.accel.AccelPaid, b.accel.AccelPaid);
    EXPECT_EQ(a.accel.NeverEndingRow, b.accel.NeverEndingRow);
    ASSERT_EQ(a.schedule.months(), b.schedule.months());
    for (std::int64_t m = 1; m <= a.schedule.months(); ++m) {
        EXPECT_EQ(a.schedule[m].balance, b.schedule[m].balance) << "month " << m;
    }
}

TEST(PayoffEvents, EventsThatChangeNothingLeaveEveryFigureAsWithout) {
    std::mt19937 rng(27);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        const PlanRecord plan = RandomPlan(rng, 1 + trial % 12);
        // Far after the end, a zero pledge step and a rate change to the same APR: the runs go
        // month by month through the event code and must give the same figures.
        PlanEvents idle = {Lump(9999, 12, 100)};
        idle.push_back(
            Rate(plan.startYear(), plan.startMonth(), plan.name(0), Real6ToDouble(plan.apr(0))));
        ExpectSameFigures(RunWith(plan, {}), RunWith(plan, idle));
    }
}

TEST(PayoffEvents, StretchesStopAtEventMonths) {
    // A loan that takes millions of months at 0 %: its months are taken in stretches. A lump
    // sum and a rate change deep inside must land in their own months: the figures equal a run
    // that takes every month singly.
    const PlanRecord plan = MakePlanRecord({{0, 90000000, 1000, -1, -1, "Long"}});
    const PlanEvents events = {Lump(2024 + 1000, 5, 1234.56, "Long"),
                               Rate(2024 + 3000, 1, "Long", 0.01)};
    const PayoffInputs in = ReadPayoffInputs(plan, events);
    const NormPayoff fast = RunNormPayoff(in);
    NormalDebtRun single(in, 0);
    do {
        single.nextMonth();
    } while (single.balance() > 0);
    EXPECT_EQ(fast.NormMonths, single.months());
    EXPECT_DOUBLE_EQ(fast.NormDebtInterest[0], single.totalInterest());
    EXPECT_GT(fast.NormDebtInterest[0], 0);

    const DebtSummary summary = ShowDebtSummary(in);
    AccelOptions singly;
    singly.everyMonthSingly = true;
    const AccelPayoff quick = RunAccelPayoff(in, summary, fast);
    const AccelPayoff slow = RunAccelPayoff(in, summary, fast, singly);
    EXPECT_EQ(quick.AccelMonths, slow.AccelMonths);
    EXPECT_EQ(quick.AccelPaid, slow.AccelPaid);
    EXPECT_LT(quick.AccelMonths, fast.NormMonths);
}

TEST(PayoffEvents, APledgeStepCanEndAPlanThatWouldNeverEnd) {
    // 1,000 at 24 % paying 20 (the interest alone): never paid off until a pledge of 100 from
    // month 13. The guard must not judge before the last event.
    const PlanRecord plan = MakePlanRecord({{24, 1000, 20, -1, -1, "Loan"}});
    const Runs without = RunWith(plan, {});
    EXPECT_NE(without.accel.NeverEndingRow, kPlanEnds);
    const Runs with = RunWith(plan, {Step(2025, 1, 100)});
    EXPECT_EQ(with.accel.NeverEndingRow, kPlanEnds);
    EXPECT_GT(with.accel.AccelMonths, 12);
}

} // namespace
} // namespace quenta
