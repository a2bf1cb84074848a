/*
 * Tests the payoff engine: monthly rates and month labels, the normal payoff and the accelerated
 * payoff. In the normal payoff each debt runs on its own through NormalDebtRun and RunNormPayoff.
 * The accelerated payoff, RunAccelPayoff, pays whole units, rolls freed money onto the next debt
 * and records an AccelSchedule. Debts come from MakeInputs as APR, balance, payment and,
 * optionally, minimum and pay ratio, with a pledge and a deferral flag after them. Further tests
 * cover progress observers, debts never paid off, steady stretches that must match a
 * month-by-month run, and figures too large for whole units.
 */
#include "core/payoff/PayoffEngine.h"
#include "tests/core/payoff/PayoffTestPlans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace quenta;
using namespace quenta::test;

namespace {

// Copies month `month` of the schedule, counted from 1, and keeps only its first debts() entries.
std::vector<std::int64_t> Payments(const AccelSchedule& s, std::int64_t month) {
    const MonthRecord r = s[month];
    return {r.payment.begin(), r.payment.begin() + s.debts()};
}
std::vector<std::int64_t> Balances(const AccelSchedule& s, std::int64_t month) {
    const MonthRecord r = s[month];
    return {r.balance.begin(), r.balance.begin() + s.debts()};
}

// The rate is APR / 1200 kept to seven decimals: 19.99 / 1200 = 0.01665833... becomes 0.0166583.
// The comparison is exact, so the returned double must equal the literal.
TEST(PayoffEngine, MonthlyRateIsTheMonthlyPercentToFiveDecimals) {
    const struct {
        double apr;
        double rate;
    } cases[] = {{18.00, 0.015}, {19.99, 0.0166583}, {7.25, 0.0060417}, {0, 0}, {75, 0.0625}};
    for (const auto& c : cases) {
        EXPECT_EQ(MonthlyRate(c.apr), c.rate) << c.apr;
    }
}

// Month 1 is the start month itself, so 1,233 months from December 2003 reach August 2106 and
// month 0 is the month before the start. Labels put two spaces between the month and the year, and
// MonthAbbrev gives December for both 0 and 12.
TEST(PayoffEngine, MonthLabelCountsFromTheStartMonthAcrossYearEnds) {
    const struct {
        std::int64_t k;
        int startMonth;
        int startYear;
        const char* label;
    } cases[] = {{1, 3, 2024, "Mar  2024"},  {10, 3, 2024, "Dec  2024"},
                 {11, 3, 2024, "Jan  2025"}, {1, 12, 2024, "Dec  2024"},
                 {2, 12, 2024, "Jan  2025"}, {1233, 12, 2003, "Aug  2106"},
                 {0, 1, 2024, "Dec  2023"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MonthLabel(c.k, c.startMonth, c.startYear), c.label) << c.k;
    }
    EXPECT_EQ(MonthAbbrev(0), "Dec");
    EXPECT_EQ(MonthAbbrev(1), "Jan");
    EXPECT_EQ(MonthAbbrev(11), "Nov");
    EXPECT_EQ(MonthAbbrev(12), "Dec");
}

// Month 1 has 1,000 x 0.015 = 15 of interest, 30 paid and 985 left. Month 2 pays 30 again, since
// 985 x 0.03 = 29.55 rounds to 30, and leaves 985 + 14.77 - 30 = 969.77.
TEST(NormalPayoff, CardPaysItsShareOfTheFallingBalance) {
    // 18 %: the second month's 985 x 0.015 lies just below 14.775 and rounds down.
    const PayoffInputs in = MakeInputs({{18, 1000, 30, 15}});
    NormalDebtRun card(in, 0);
    card.nextMonth();
    EXPECT_DOUBLE_EQ(card.interest(), 15.00);
    EXPECT_DOUBLE_EQ(card.payment(), 30.00);
    EXPECT_DOUBLE_EQ(card.balance(), 985.00);
    card.nextMonth();
    EXPECT_DOUBLE_EQ(card.payment(), 30.00);
    EXPECT_NEAR(card.interest(), 14.77, 1e-9);
    EXPECT_NEAR(card.balance(), 969.77, 1e-9);
}

// After the first month a card pays its balance times its pay ratio, rounded to a whole with
// halves to even, but never less than its minimum.
TEST(NormalPayoff, ZeroRateCardPaysAWholeShareButNeverLessThanItsMinimum) {
    // The pay ratio is set apart from payment / balance to show a share of exactly 2.5.
    const PayoffInputs in = MakeInputs({{0, 32, 12, 1, 0.125}, {0, 1000, 30, 25}});
    NormalDebtRun tie(in, 0);
    tie.nextMonth(); // the entered payment: 12, leaving 20
    tie.nextMonth(); // 20 x 0.125 = 2.5 rounds to the even 2
    EXPECT_EQ(tie.payment(), 2);
    EXPECT_EQ(tie.interest(), 0);

    NormalDebtRun card(in, 1);
    std::vector<double> paid;
    while (card.months() < 4) {
        card.nextMonth();
        paid.push_back(card.payment());
    }
    // 970 x 0.03 = 29.1 -> 29; 941 x 0.03 = 28.23 -> 28; 913 x 0.03 = 27.39 -> 27.
    EXPECT_EQ(paid, (std::vector<double>{30, 29, 28, 27}));
    while (card.balance() > 800) {
        card.nextMonth();
    }
    // Once the balance is at most 800 the share is at most 800 x 0.03 = 24, which is below the
    // minimum of 25.
    card.nextMonth();
    EXPECT_EQ(card.payment(), 25); // 24 would be the share
}

// With no minimum given, the debt is paid as a loan. It pays 100 a month on 1,000 at 1 % a month
// for 11 months, and the eleventh payment covers only what remains plus its interest.
TEST(NormalPayoff, LoanPaysItsFixedPaymentUntilTheLastPaymentClearsIt) {
    const PayoffInputs in = MakeInputs({{12, 1000, 100}});
    NormalDebtRun loan(in, 0);
    double lastBalance = 0;
    while (true) {
        lastBalance = loan.balance();
        loan.nextMonth();
        if (loan.balance() <= 0) {
            break;
        }
        EXPECT_EQ(loan.payment(), 100) << loan.months();
    }
    EXPECT_EQ(loan.months(), 11);
    EXPECT_EQ(loan.balance(), 0);
    EXPECT_NEAR(loan.payment(), lastBalance + loan.interest(), 1e-9);
    EXPECT_LT(loan.payment(), 100);
}

// NormMonths is the longest debt, not a sum: the 12 % loan takes 11 months while the 300 at 0 %
// ends in 3. NormPaid is the balances (1,300) plus the rounded total interest, and a plan owing
// nothing still counts one month.
TEST(NormalPayoff, TotalsAddTheDebtsAndAZeroBalanceCountsOneMonth) {
    const PayoffInputs in = MakeInputs({{0, 0, 40}, {12, 1000, 100}, {0, 300, 100}});
    const NormPayoff norm = RunNormPayoff(in);
    EXPECT_EQ(norm.NormMonths, 11);
    EXPECT_EQ(norm.NormDebtInterest[0], 0);
    EXPECT_EQ(norm.NormDebtInterest[2], 0);
    EXPECT_EQ(norm.NormInterest, std::llround(norm.NormDebtInterest[1]));
    EXPECT_EQ(norm.NormPaid, 1300 + norm.NormInterest);

    const NormPayoff empty = RunNormPayoff(MakeInputs({{0, 0, 40}}));
    EXPECT_EQ(empty.NormMonths, 1);
    EXPECT_EQ(empty.NormPaid, 0);
}

TEST(AccelPayoff, FreedMoneyRollsOntoTheNextDebtInTableOrder) {
    // Month 3: the first debt owes 30 of its 100; its leftover 70 and the pledge go to the
    // second one at once. Month 4 on: the second gets 50 + 100 + 10.
    const BothRuns r = RunBoth(MakeInputs({{0, 250, 100}, {0, 1000, 50}}, 10));
    // Rows are months 1 to 4 with one entry per debt, and at 0 % each balance is the previous one
    // minus that month's payment.
    const std::vector<std::vector<std::int64_t>> paid = {{110, 50}, {110, 50}, {30, 130}, {0, 160}};
    const std::vector<std::vector<std::int64_t>> owed = {{140, 950}, {30, 900}, {0, 770}, {0, 610}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Payments(r.schedule, k), paid[k - 1]) << k;
        EXPECT_EQ(Balances(r.schedule, k), owed[k - 1]) << k;
    }
    EXPECT_EQ(r.accel.AccelMonths, 8); // 610 left: 160 a month, 130 in the last
    EXPECT_EQ(r.accel.AccelPaid, 1250);
    EXPECT_EQ(r.accel.AccelInterest, 0);
    EXPECT_EQ(r.schedule.months(), 8);
}

// Deferred, month 1 pays only the entered 100 and 50, so month 2 leaves 40 instead of 30. Month 3
// then rolls 110 - 40 = 70 onto the second debt: 50 + 70 = 120.
TEST(AccelPayoff, DeferredPlanKeepsThePledgeOutOfTheFirstMonth) {
    const std::vector<TestDebt> debts = {{0, 250, 100}, {0, 1000, 50}};
    const BothRuns immediate = RunBoth(MakeInputs(debts, 10, false));
    const BothRuns deferred = RunBoth(MakeInputs(debts, 10, true));
    EXPECT_EQ(Payments(immediate.schedule, 1), (std::vector<std::int64_t>{110, 50}));
    EXPECT_EQ(Payments(deferred.schedule, 1), (std::vector<std::int64_t>{100, 50}));
    EXPECT_EQ(Payments(deferred.schedule, 2), (std::vector<std::int64_t>{110, 50}));
    EXPECT_EQ(Payments(deferred.schedule, 3), (std::vector<std::int64_t>{40, 120}));
}

TEST(AccelPayoff, PaysWholeUnitsRoundedToEven) {
    // 100.40 is paid as 100 here and as 100.40 in the normal payoff; halves go to the even
    // neighbour, in the payments and in the balances of the schedule.
    const PayoffInputs in = MakeInputs({{0, 1004, 100.40},
                                        {0, 1000, 100.50},
                                        {0, 1000, 101.50},
                                        {0, 102.5, 100},
                                        {0, 103.5, 100}});
    const BothRuns r = RunBoth(in);
    EXPECT_EQ(Payments(r.schedule, 1), (std::vector<std::int64_t>{100, 100, 102, 100, 100}));
    // 101.50 is paid as 102. The small balances 102.5 - 100 and 103.5 - 100 end as 2 and 4, with
    // halves again going to even.
    EXPECT_EQ(Balances(r.schedule, 1), (std::vector<std::int64_t>{904, 900, 898, 2, 4}));
    NormalDebtRun normal(in, 0);
    normal.nextMonth();
    EXPECT_DOUBLE_EQ(normal.payment(), 100.40);
}

// The empty first debt's 40 goes to the second debt from month 1, and 100 a month clears 1,000 in
// 10 months.
TEST(AccelPayoff, ZeroBalanceFreesItsPaymentFromTheFirstMonth) {
    const BothRuns r = RunBoth(MakeInputs({{0, 0, 40}, {0, 1000, 60}}));
    EXPECT_EQ(Payments(r.schedule, 1), (std::vector<std::int64_t>{0, 100}));
    EXPECT_EQ(r.accel.AccelMonths, 10);
}

// Even at 18 % and with a pledge of 25, a plan owing nothing runs no month and leaves the schedule
// empty.
TEST(AccelPayoff, NothingOwedRunsNoMonthAndLosesNothing) {
    const BothRuns r = RunBoth(MakeInputs({{18, 0, 40}, {0, 0, 60}}, 25));
    EXPECT_EQ(r.accel.AccelMonths, 0);
    EXPECT_EQ(r.accel.AccelPaid, 0);
    EXPECT_EQ(r.accel.LossPerMonth, 0);
    EXPECT_EQ(r.accel.LossPerYear, 0);
    EXPECT_TRUE(r.schedule.empty());
}

// Money saved is 4,990 - 1,200 = 3,790, and dividing by 12 months gives 315 with the remainder
// dropped. LossPerYear is 12 x 315 = 3,780, not the whole saving.
TEST(AccelPayoff, LossPerMonthIsTheMoneySavedDividedWholeByTheMonths) {
    const PayoffInputs in = MakeInputs({{0, 1200, 100}});
    const DebtSummary summary = ShowDebtSummary(in);
    NormPayoff norm;
    norm.NormPaid = 1200 + 3790;
    const AccelPayoff accel = RunAccelPayoff(in, summary, norm);
    EXPECT_EQ(accel.AccelMonths, 12);
    EXPECT_EQ(accel.LossPerMonth, 315);
    EXPECT_EQ(accel.LossPerYear, 3780);
}

// append takes the payments first and the balances second, so month 70001's balances and month
// 70002's payments are 3,000,000,000 and 2^40, both of which need 64 bits. clear(1) leaves the
// schedule empty.
TEST(AccelSchedule, KeepsAmountsBeyondThirtyTwoBits) {
    AccelSchedule s;
    s.clear(2);
    const std::int64_t small[2] = {100, -5};
    const std::int64_t large[2] = {3000000000, std::int64_t{1} << 40};
    for (int k = 0; k < 70000; ++k) {
        s.append(small, small);
    }
    s.append(small, large);
    s.append(large, small);
    EXPECT_EQ(s.months(), 70002);
    EXPECT_EQ(Balances(s, 1), (std::vector<std::int64_t>{100, -5}));
    EXPECT_EQ(Balances(s, 70000), (std::vector<std::int64_t>{100, -5}));
    EXPECT_EQ(Balances(s, 70001), (std::vector<std::int64_t>{3000000000, std::int64_t{1} << 40}));
    EXPECT_EQ(Payments(s, 70002), (std::vector<std::int64_t>{3000000000, std::int64_t{1} << 40}));
    s.clear(1);
    EXPECT_TRUE(s.empty());
}

// The plan needs exactly 12 months, so a limit of 11 sets PastLimit and a limit of 12 lets the run
// finish; a default NormPayoff suffices here.
TEST(AccelPayoff, MonthLimitStopsOnceThePlanIsKnownToTakeLonger) {
    const PayoffInputs in = MakeInputs({{0, 1200, 100}});
    const DebtSummary summary = ShowDebtSummary(in);
    AccelOptions options;
    options.monthLimit = 11;
    EXPECT_TRUE(RunAccelPayoff(in, summary, {}, options).PastLimit);
    options.monthLimit = 12;
    const AccelPayoff exact = RunAccelPayoff(in, summary, {}, options);
    EXPECT_FALSE(exact.PastLimit);
    EXPECT_EQ(exact.AccelMonths, 12);
}

// The final normal report is recorded negated. The second debt's first report already shows 100,
// the first debt's length. The accelerated observer reports at months 7 and 14, and returning true
// at 14 aborts the run.
TEST(PayoffProgress, ObserverSeesRunningFiguresAndCanStopTheRun) {
    const PayoffInputs in = MakeInputs({{0, 1000, 10}, {0, 100, 10}});
    std::vector<std::int64_t> normalMonths;
    const NormPayoff norm = RunNormPayoff(in, [&](const PayoffProgress& p) {
        normalMonths.push_back(p.final ? -p.months : p.months);
        return false;
    });
    // After each debt's first month, every 36th month and once at the end; the months shown
    // are the longest so far.
    EXPECT_EQ(normalMonths, (std::vector<std::int64_t>{1, 36, 72, 100, -100}));

    std::vector<std::int64_t> accelMonths;
    AccelOptions options;
    options.observer = [&](const PayoffProgress& p) {
        accelMonths.push_back(p.months);
        return p.months >= 14;
    };
    const AccelPayoff stopped = RunAccelPayoff(in, ShowDebtSummary(in), norm, options);
    EXPECT_TRUE(stopped.Aborted);
    EXPECT_EQ(accelMonths, (std::vector<std::int64_t>{7, 14}));
}

// Plans that never end are reported with their stuck debt; plans that end, however long,
// run to their end.
TEST(PayoffGuard, ReportsADebtThatIsNeverPaidOffAndNeverCutsOneThatIs) {
    // normStuck and accelStuck hold the row of the debt found never to end, or kPlanEnds when that
    // payoff finishes.
    const struct {
        const char* what;
        std::vector<TestDebt> debts;
        int normStuck;
        int accelStuck;
    } cases[] = {
        {"the monthly rate rounds up above the payment's reach",
         {{0.02, 999999999.99, 16671}},
         0,
         0},
        {"a card whose share equals its rate hovers for ever", {{36, 1000, 30, 15}}, 0, 0},
        {"a card whose share is below its rate grows", {{36, 1000, 25, 15}}, 0, 0},
        {"100.40 covers the interest, the whole 100 only meets it",
         {{12, 10000, 100.40}},
         kPlanEnds,
         0},
        {"a card paying less than its interest at first, then a share above it",
         {{18, 1000, 5, 15, 0.05}},
         kPlanEnds,
         0},
        {"a payment above the interest by a binary residue only creeps",
         {{12, 10000, 100.00000000001}},
         0,
         0},
        {"a card without minimum hovers around a share of half a unit",
         {{0.95, 100, 1, 0, 0.0577}},
         0,
         kPlanEnds},
        {"a debt stuck on its own until the one before it rolls over",
         {{0, 500, 50}, {12, 10000, 100}},
         1,
         kPlanEnds},
    };
    // In the first case MonthlyRate(0.02) is 0.0000167, so about 16,700 of interest outruns the
    // 16,671 payment. The 12 % loan of 10,000 owes exactly 100 of interest a month: the normal
    // payoff's 100.40 gains on it, but the accelerated whole 100 does not. In the last case the 12
    // % debt only meets its interest until the first debt's 50 rolls onto it.
    for (const auto& c : cases) {
        const PayoffInputs in = MakeInputs(c.debts);
        const DebtSummary summary = ShowDebtSummary(in);
        const NormPayoff norm = RunNormPayoff(in);
        EXPECT_EQ(norm.NeverEndingRow, c.normStuck) << c.what;
        EXPECT_EQ(RunAccelPayoff(in, summary, norm).NeverEndingRow, c.accelStuck) << c.what;
    }
}

// MonthlyRate(0.01) is 0.0000083, so interest starts near 8,300 against 8,338 paid, and the total
// of 5,415,696,609 exceeds 32 bits.
TEST(PayoffGuard, TheLongestLoanTheDialogAcceptsRunsToItsEnd) {
    // 649,520 months; the money paid does not fit 32 bits.
    const BothRuns r = RunBoth(MakeInputs({{0.01, 999999999.99, 8338}}));
    EXPECT_EQ(r.norm.NeverEndingRow, kPlanEnds);
    EXPECT_EQ(r.norm.NormMonths, 649520);
    EXPECT_EQ(r.norm.NormPaid, 5415696609);
    EXPECT_EQ(r.accel.AccelMonths, 649520);
    // The accelerated payoff does not round its interest to cents: the same payments, a
    // slightly different last one.
    EXPECT_NEAR(static_cast<double>(r.accel.AccelPaid), 5415696609.0, 50);
    EXPECT_EQ(r.schedule.months(), 649520);
}

// 999,999,999.99 / 15 is 66,666,666.67, so the last of 66,666,667 months pays the remainder, and
// such a long run must not be reported as stuck.
TEST(PayoffGuard, TheSlowestLoanTheDialogAcceptsIsNotTakenForStuck) {
    // At 0 % the dialog asks for at least 15 a month: 66,666,667 months.
    const PayoffInputs in = MakeInputs({{0, 999999999.99, 15}});
    const NormPayoff norm = RunNormPayoff(in);
    EXPECT_EQ(norm.NeverEndingRow, kPlanEnds);
    EXPECT_EQ(norm.NormMonths, 66666667);
    const AccelPayoff accel = RunAccelPayoff(in, ShowDebtSummary(in), norm);
    EXPECT_EQ(accel.NeverEndingRow, kPlanEnds);
    EXPECT_EQ(accel.AccelMonths, 66666667);
}

} // namespace

// Long stretches in which every month moves the balances by the same amounts are taken at once:
// the figures are those of the month-by-month run.
TEST(PayoffSteadyMonths, StretchesGiveTheFiguresOfEveryMonthRunSingly) {
    // Only cases with accelStretches check that the accelerated observer was called rarely; every
    // case must still match the figures of the month-by-month run.
    struct Case {
        const char* what;
        std::vector<TestDebt> debts;
        double pledge;
        bool deferred;
        bool accelStretches; // only at 0 % throughout
    };
    const Case cases[] = {
        {"one loan", {{0, 9999999.99, 15}}, 0, false, true},
        {"three loans with a pledge, deferred",
         {{0, 7000000, 15}, {0, 20000000.5, 20}, {0, 9000000.25, 7}},
         35,
         true,
         true},
        {"a paid-off debt's payment rolls over", {{0, 0, 40}, {0, 30000000, 25}}, 0, false, true},
        {"a paid-off debt's rate does not matter",
         {{18, 0, 40}, {0, 30000000, 25}},
         0,
         false,
         true},
        {"a card at its minimum", {{0, 25000000, 30, 17, 1e-7}}, 3, false, true},
        {"payments with cents", {{0, 9999999.99, 15.37}, {0, 7000000.01, 15.01}}, 0, false, true},
        {"a pledge with cents", {{0, 8000000, 15}, {0, 20000000.5, 20.5}}, 2.7, false, true},
        {"a debt with interest before the long ones",
         {{1, 500, 50}, {0, 9000000, 10}},
         0,
         false,
         false},
        {"a tiny rate: the interest stays the same for thousands of months",
         {{0.0012, 2000000, 3.5}},
         0,
         false,
         false},
        {"a card paying its share at a tiny rate",
         {{0.00012, 10000000, 12, 8, 1.1e-6}},
         0,
         false,
         false},
        {"a card at its minimum with a tiny rate",
         {{0.0012, 2000000, 5, 3.5, 1e-6}},
         0,
         false,
         false},
    };
    for (const Case& c : cases) {
        const PayoffInputs in = MakeInputs(c.debts, c.pledge, c.deferred);
        const DebtSummary summary = ShowDebtSummary(in);
        int normalShown = 0;
        const NormPayoff norm = RunNormPayoff(in, [&normalShown](const PayoffProgress&) {
            ++normalShown;
            return false;
        });
        // Shown every 36 months and after each stretch: fewer when stretches were taken.
        EXPECT_LT(normalShown, norm.NormMonths / 36) << c.what;
        // Each debt is run twice, once month by month and once trying before every month to skip
        // as many steady months as possible. Both runs must end in the same month with the same
        // totals, and NormMonths is the longest debt.
        std::int64_t months = 0;
        for (int i = 0; i < in.count; ++i) {
            NormalDebtRun debt(in, i);
            NormalDebtRun stretched(in, i);
            do {
                debt.nextMonth();
            } while (debt.balance() > 0);
            do {
                stretched.skipSteadyMonths(std::numeric_limits<std::int64_t>::max());
                stretched.nextMonth();
            } while (stretched.balance() > 0);
            months = std::max(months, debt.months());
            EXPECT_EQ(norm.NormDebtInterest[i], debt.totalInterest()) << c.what;
            EXPECT_EQ(stretched.months(), debt.months()) << c.what;
            EXPECT_EQ(stretched.totalPaid(), debt.totalPaid()) << c.what;
            EXPECT_EQ(stretched.totalInterest(), debt.totalInterest()) << c.what;
        }
        EXPECT_EQ(norm.NormMonths, months) << c.what;

        // everyMonthSingly gives the reference figures, and the default run must reproduce its
        // months, money paid and interest. Without stretches the observer is called every seventh
        // month, so fewer than AccelMonths / 7 calls show that stretches were taken.
        AccelOptions singly;
        singly.everyMonthSingly = true;
        const AccelPayoff expected = RunAccelPayoff(in, summary, norm, singly);
        int accelShown = 0;
        AccelOptions counted;
        counted.observer = [&accelShown](const PayoffProgress&) {
            ++accelShown;
            return false;
        };
        const AccelPayoff taken = RunAccelPayoff(in, summary, norm, counted);
        if (c.accelStretches) {
            EXPECT_LT(accelShown, taken.AccelMonths / 7) << c.what;
        }
        EXPECT_EQ(taken.AccelMonths, expected.AccelMonths) << c.what;
        EXPECT_EQ(taken.AccelPaid, expected.AccelPaid) << c.what;
        EXPECT_EQ(taken.AccelInterest, expected.AccelInterest) << c.what;
    }
}

// 30 x 999,999,999.99 is 29,999,999,999.7, which the whole NormPaid gives as 30,000,000,000.
TEST(PayoffSteadyMonths, TheLargestPlanTheDialogAcceptsEndsAtOnce) {
    // Thirty debts of 999,999,999.99 at 0 % paying 15 each: 66,666,667 months.
    const PayoffInputs in = MakeInputs(std::vector<TestDebt>(30, {0, 999999999.99, 15}));
    const NormPayoff norm = RunNormPayoff(in);
    EXPECT_EQ(norm.NormMonths, 66666667);
    EXPECT_EQ(norm.NormPaid, 30000000000);
    const AccelPayoff accel = RunAccelPayoff(in, ShowDebtSummary(in), norm);
    EXPECT_EQ(accel.AccelMonths, 66666667);
    EXPECT_EQ(accel.AccelPaid, 30000000000);
}

// 999,999,999.99 / 15.01 is 66,622,251.8, so the plan takes 66,622,252 months. A report every 36
// months would mean about 1.85 million calls, far above the 100,000 allowed.
TEST(PayoffSteadyMonths, PaymentsWithCentsOnTheLargestBalancesEndAtOnce) {
    // 66,622,252 months each; run singly they would take minutes.
    const PayoffInputs in = MakeInputs(std::vector<TestDebt>(30, {0, 999999999.99, 15.01}));
    int shown = 0;
    const NormPayoff norm = RunNormPayoff(in, [&shown](const PayoffProgress&) {
        ++shown;
        return false;
    });
    EXPECT_EQ(norm.NeverEndingRow, kPlanEnds);
    EXPECT_EQ(norm.NormMonths, 66622252);
    EXPECT_NEAR(static_cast<double>(norm.NormPaid), 30e9, 30 * 4.0);
    EXPECT_LT(shown, 100000);
    // The accelerated payoff pays whole units: 15 each, as in the plan above.
    const AccelPayoff accel = RunAccelPayoff(in, ShowDebtSummary(in), norm);
    EXPECT_EQ(accel.AccelMonths, 66666667);
}

// Figures beyond whole-unit precision stop the run and name the debt and the figure.
TEST(PayoffRange, FiguresBeyondTheLargestAmountAreFlaggedNotSaturated) {
    struct Case {
        const char* what;
        std::vector<TestDebt> debts;
        double pledge;
        OutOfRange input;
        FigureKind normal; // in the normal payoff, when the inputs pass
    };
    const Case cases[] = {
        {"a huge balance", {{10, 100, 10}, {10, 1e30, 1e30}}, 0, {1, FigureKind::Balance}, {}},
        {"a huge payment", {{10, 100, 1e20, 5, 0.01}}, 0, {0, FigureKind::Payment}, {}},
        {"a huge pledge", {{10, 100, 10}}, 1e17, {kPlanEnds, FigureKind::Pledge}, {}},
        {"interest that explodes in a month", {{1e30, 1000, 1e15}}, 0, {}, FigureKind::Balance},
        {"money paid that adds up",
         {{0, 9e15, 8e15}, {0, 9e15, 8e15}},
         0,
         {},
         FigureKind::MoneyPaid},
    };
    // FindOutOfRangeInput checks the inputs before any run and names the row (kPlanEnds for the
    // pledge) and the figure. Only inputs that pass go to the normal payoff, whose Overflow names
    // the figure that grows too large while it runs.
    for (const Case& c : cases) {
        const PayoffInputs in = MakeInputs(c.debts, c.pledge);
        const OutOfRange input = FindOutOfRangeInput(in);
        EXPECT_EQ(input.row, c.input.row) << c.what;
        EXPECT_EQ(input.figure, c.input.figure) << c.what;
        if (input) {
            continue;
        }
        const NormPayoff norm = RunNormPayoff(in);
        EXPECT_EQ(norm.Overflow.figure, c.normal) << c.what;
    }
    // The accelerated payoff pays the huge amounts that the normal one would not reach.
    const PayoffInputs in = MakeInputs({{0, 8e15, 1e15}, {0, 8e15, 1e15}}, 0);
    // Both balances pass the input check, and the accelerated run, started with a default
    // NormPayoff, flags the money paid.
    const AccelPayoff accel = RunAccelPayoff(in, ShowDebtSummary(in), {});
    EXPECT_EQ(accel.Overflow.figure, FigureKind::MoneyPaid);
}
