/*
 * Checks the debt analysis through RunScenario and RunAllScenarios. RunScenario runs one scenario
 * over AnalysisInputs with a plus amount and a statement-payment result, which serves as the
 * baseline for savings. RunAllScenarios runs all four scenarios on a DebtAnalysis plan and reports
 * to an observer. RunAll copies that chaining by passing each scenario the SP entry of the results
 * being filled. The cases pin exact month counts, interest and totals, cent truncation of
 * averages, the stop for runs that can never end, the skipping of uniform stretches, and rate
 * changes read from plan events.
 */
#include "core/analysis/DebtAnalysis.h"

#include "core/plan/MoneyText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

using namespace quenta;

namespace {

// Short names for the four scenarios: statement payment and constant payment, each with and
// without the plus amount.
constexpr auto SP = AnalysisScenario::StatementPayment;
constexpr auto SPP = AnalysisScenario::StatementPaymentPlus;
constexpr auto CP = AnalysisScenario::ConstantPayment;
constexpr auto CPP = AnalysisScenario::ConstantPaymentPlus;

// The APR in percent becomes a monthly rate, 12 giving 0.01. The pay ratio is payment over
// balance, so Card(1000, 12, 600) pays 0.6 of its balance. The sixth field is 1 here and 2 in
// Loan.
AnalysisInputs Card(double balance, double apr, double payment, double minPayment = 15.0) {
    return {apr / 1200.0, balance, payment, minPayment, payment / balance, 1, {}};
}
// A loan's minimum equals its payment, which is why the tests below find its statement and
// constant runs alike.
AnalysisInputs Loan(double balance, double apr, double payment) {
    return {apr / 1200.0, balance, payment, payment, payment / balance, 2, {}};
}

// While SP itself runs, ResultOf(r, SP) is still the value-initialised entry. Every scenario run
// after it gets SP's finished figures as the baseline for its savings.
ScenarioResults RunAll(const AnalysisInputs& in, std::int32_t plus) {
    ScenarioResults r{};
    for (AnalysisScenario s : kAllScenarios) {
        ResultOf(r, s) = RunScenario(s, in, plus, ResultOf(r, SP));
    }
    return r;
}

// Only the three run figures are compared, and exactly; savings fields are checked separately
// where they matter.
void ExpectSameFigures(const ScenarioResult& a, const ScenarioResult& b) {
    EXPECT_EQ(a.months, b.months);
    EXPECT_EQ(a.interest, b.interest);
    EXPECT_EQ(a.paid, b.paid);
}

} // namespace

// The first month's interest is 1.00 (1 % of 100), so 200 covers the 101 owed. Every scenario
// therefore ends after one month, whatever the plus amount of 5.
TEST(DebtAnalysis, PaymentCoveringBalanceAndFirstInterestEndsEveryScenarioInOneMonth) {
    for (const AnalysisInputs& in : {Card(100, 12, 200), Loan(100, 12, 200)}) {
        const ScenarioResults r = RunAll(in, 5);
        for (const ScenarioResult& s : r) {
            EXPECT_TRUE(s.finished);
            EXPECT_EQ(s.months, 1);
            EXPECT_DOUBLE_EQ(s.interest, 1.0);
            EXPECT_DOUBLE_EQ(s.paid, 101.0);
        }
        EXPECT_EQ(ResultOf(r, SP).averagePayment, 101.0);
    }
}

// Card(800, 21, 15) has ratio 15/800, so its ratio payment starts at 15 and falls below the
// minimum of 15 as the balance drops. Both debts thus pay a flat amount, and the constant
// scenarios save nothing against the statement ones.
TEST(DebtAnalysis, LoanAndCardAtItsMinimumPayTheStatementAsAConstantPayment) {
    for (const AnalysisInputs& in : {Loan(5000, 9, 150), Card(800, 21, 15)}) {
        const ScenarioResults r = RunAll(in, 25);
        ExpectSameFigures(ResultOf(r, SP), ResultOf(r, CP));
        ExpectSameFigures(ResultOf(r, SPP), ResultOf(r, CPP));
        EXPECT_EQ(ResultOf(r, CP).moneySaved, 0.0);
        EXPECT_EQ(ResultOf(r, CP).yearsSaved, 0);
        EXPECT_EQ(ResultOf(r, CP).monthsSaved, 0);
    }
}

TEST(DebtAnalysis, CardAboveItsMinimumPaysTheRatioOfTheOpeningBalanceToTheCent) {
    // Balance 1000 at 12 %, payment 600 (ratio 0.6), minimum 15. Statement payments of
    // months 2..6: 246.00, 100.86, 41.35, 16.96 and the minimum, cut to the last 11.70.
    const ScenarioResults r = RunAll(Card(1000, 12, 600), 0);
    const ScenarioResult& sp = ResultOf(r, SP);
    EXPECT_EQ(sp.months, 6);
    EXPECT_NEAR(sp.interest, 16.87, 1e-9);
    EXPECT_NEAR(sp.paid, 1016.87, 1e-9);
    EXPECT_EQ(sp.averagePayment, 169.47); // 169.478... is cut, not rounded
    const ScenarioResult& cp = ResultOf(r, CP);
    // Paying 600 again, month 2 clears the 410 left plus 4.10 interest, so CP ends in 2 months at
    // 1014.10. Against SP's 1016.87 and 6 months, that saves 2.77 and 4 months.
    EXPECT_EQ(cp.months, 2);
    EXPECT_NEAR(cp.paid, 1014.10, 1e-9);
    EXPECT_NEAR(cp.moneySaved, 2.77, 1e-9);
    EXPECT_EQ(cp.monthsSaved, 4);
    // Plus Amount 0: the plus scenarios repeat the others exactly.
    ExpectSameFigures(ResultOf(r, SPP), sp);
    ExpectSameFigures(ResultOf(r, CPP), cp);
    EXPECT_EQ(ResultOf(r, SPP).moneySaved, 0.0);
}

TEST(DebtAnalysis, StatementPaymentPlusAddsThePlusAmountAfterTheMinimumTest) {
    // Base payment 10 + 5 equals the minimum 15: that month pays 15 + 5 = 20.
    const AnalysisInputs in = Card(100, 0, 10, 15);
    // SPP is measured against the SP run of the same inputs.
    const ScenarioResult spp = RunScenario(SPP, in, 5, RunScenario(SP, in, 5, {}));
    EXPECT_EQ(spp.months, 6); // 15, then 20 a month
    // 15 + 4 × 20 = 95 leaves 5 for month 6, cut to what is owed, so at 0 % the total is exactly
    // the balance.
    EXPECT_DOUBLE_EQ(spp.paid, 100.0);
}

// 1000 / 150 = 6.67, so six payments of 150 and a seventh of 100; with no interest every scenario
// pays exactly 1000.
TEST(DebtAnalysis, ZeroRateTakesTheBalanceOverThePaymentRoundedUp) {
    const ScenarioResults r = RunAll(Loan(1000, 0, 150), 0);
    EXPECT_EQ(ResultOf(r, CP).months, 7);
    for (const ScenarioResult& s : r) {
        EXPECT_EQ(s.interest, 0.0);
        EXPECT_DOUBLE_EQ(s.paid, 1000.0);
    }
}

TEST(DebtAnalysis, TimeSavedSplitsTheMonthDifferenceIntoYearsAndMonths) {
    struct Case {
        double balance, payment;
        std::int32_t plus, spMonths, plusMonths, years, months;
    };
    // First case: 2500 at 100 takes 25 months and at 135 takes 19 (18.5 rounded up), saving 6
    // months. Second case: 40 months against 27 (4000 / 150 = 26.7), saving 13 months, that is 1
    // year and 1 month.
    const Case cases[] = {{2500, 100, 35, 25, 19, 0, 6}, {4000, 100, 50, 40, 27, 1, 1}};
    for (const Case& c : cases) {
        const ScenarioResults r = RunAll(Loan(c.balance, 0, c.payment), c.plus);
        EXPECT_EQ(ResultOf(r, SP).months, c.spMonths);
        for (AnalysisScenario s : {SPP, CPP}) {
            EXPECT_EQ(ResultOf(r, s).months, c.plusMonths);
            EXPECT_EQ(ResultOf(r, s).yearsSaved, c.years);
            EXPECT_EQ(ResultOf(r, s).monthsSaved, c.months);
        }
    }
}

TEST(DebtAnalysis, AveragePaymentIsCutToTheCent) {
    // 123.46 + 123.46 + 123.45 over three months: 123.4566...
    EXPECT_EQ(RunScenario(SP, Loan(370.37, 0, 123.46), 0, {}).averagePayment, 123.45);
}

TEST(DebtAnalysis, ConstantPaymentPlusRoundsBothTotalsBeforeSubtracting) {
    // A hand-made baseline of 12 months and 1010.40 paid, marked finished so savings are computed
    // against it.
    ScenarioResult sp;
    sp.months = 12;
    sp.paid = 1010.40;
    sp.finished = true;
    const AnalysisInputs in = Loan(1000.70, 0, 100); // pays 1000.70 in 11 months
    // CP subtracts to the cent: 1010.40 - 1000.70 = 9.70. CPP first rounds 1010.40 down to 1010
    // and 1000.70 up to 1001.
    EXPECT_NEAR(RunScenario(CP, in, 0, sp).moneySaved, 9.70, 1e-9);
    EXPECT_EQ(RunScenario(CPP, in, 0, sp).moneySaved, 9.0); // 1010 - 1001
}

// With nothing owed each scenario finishes at once, and the average over zero months comes out as
// 0.0.
TEST(DebtAnalysis, ZeroBalanceIsPaidOffInNoMonths) {
    for (const ScenarioResult& s : RunAll(Loan(0, 18, 50), 5)) {
        EXPECT_TRUE(s.finished);
        EXPECT_EQ(s.months, 0);
        EXPECT_EQ(s.paid, 0.0);
        EXPECT_EQ(s.averagePayment, 0.0);
        EXPECT_EQ(s.moneySaved, 0.0);
    }
}

TEST(DebtAnalysis, RunsThatCanNeverEndStopAsNeverPaidOff) {
    struct Case {
        const char* what;
        AnalysisInputs in;
        AnalysisScenario scenario;
    };
    // At 24 % the first loan owes 20.00 interest a month against a payment of 10. The third case's
    // ratio pays 15 on 1000 against the same 20. Card(100, 0, 1, 0) pays 1 % of its balance with
    // no minimum, which rounds to 0.00 once 1 % of the balance is under half a cent.
    const Case cases[] = {
        {"payment below the interest", Loan(1000, 24, 10), CP},
        {"no payment at 0 %", Loan(1000, 0, 0), CP},
        {"statement ratio below the rate", Card(1000, 24, 15, 10), SP},
        {"ratio payment rounds to nothing", Card(100, 0, 1, 0), SP},
        {"creeping up at a minimum just below the interest",
         {0.02, 801, 17, 15.9999999, 0.01, 1},
         SP},
        // Both would take some two billion months: stopped by the payoff engine's progress
        // rule after a few million.
        {"a minimum of half a cent on ten million", {0, 1e7, 0.005, 0.005, 0, 1, {}}, CP},
        {"a card paying half a cent a month", {0, 1e7, 0.005, 0.005, 0, 1, {}}, SP},
    };
    for (const Case& c : cases) {
        const ScenarioResult r = RunScenario(c.scenario, c.in, 0, {});
        // Streaming c.what names the failing case in the test output.
        EXPECT_TRUE(r.neverPaidOff) << c.what;
        EXPECT_FALSE(r.finished) << c.what;
    }
}

TEST(DebtAnalysis, LongRunsThatEndAreNeverCut) {
    // A million payments of 1 at 0 %: the run has to reach its end, however long it takes.
    const ScenarioResult r = RunScenario(CP, Loan(1'000'000, 0, 1), 0, {});
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.months, 1'000'000);
    // A card whose ratio payment shrinks below the minimum and then pays the minimum.
    const ScenarioResult card = RunScenario(SP, Card(20000, 19.99, 500), 0, {});
    EXPECT_TRUE(card.finished);
    EXPECT_GT(card.months, 100);
}

// Long stretches whose interest and payment stay the same are taken at once; the figures are
// those of the month rule applied to every month singly.
TEST(DebtAnalysis, StretchesGiveTheFiguresOfEveryMonthRunSingly) {
    struct Case {
        const char* what;
        AnalysisInputs in;
        AnalysisScenario scenario;
    };
    const Case cases[] = {
        {"a loan paying cents at 0 %", Loan(9999999.99, 0, 15.37), CP},
        {"a loan at a tiny rate", Loan(2000000, 0.0012, 3.5), CP},
        {"a card at its minimum at a tiny rate", {1e-6, 2000000, 5, 3.5, 1e-6, 1}, SP},
        {"a card at its minimum at 0 %", {0, 25000000, 30, 17, 1e-7, 1}, SP},
        {"a card paying its share, then its minimum", {5e-8, 20000000, 30, 25, 1.5e-6, 1}, SP},
    };
    // Each case is first run here month by month, then by RunScenario, and the two must agree
    // exactly.
    for (const Case& c : cases) {
        // The month rule: interest to the cent, then the payment (a card's share of its
        // balance to the cent, at least its minimum), at most what is owed.
        ScenarioResult singly;
        double balance = c.in.balance;
        double payment = c.in.payment;
        while (balance > 0) {
            // Month 1 pays the entered payment. From month 2, an SP run recomputes it from the
            // balance before that month's interest is added.
            if (singly.months > 0) {
                payment = c.scenario == SP
                              ? std::max(RoundCents(balance * c.in.payRatio), c.in.minPayment)
                              : c.in.payment;
            }
            const double interest = RoundCents(balance * c.in.monthlyRate);
            balance = balance + interest;
            // The payment is capped at the balance including this month's interest, so the last
            // month pays just what remains.
            const double paid = std::min(payment, balance);
            balance = balance - paid;
            singly.interest += interest;
            singly.paid += paid;
            ++singly.months;
        }
        // years counts the YearDone reports the observer receives.
        int years = 0;
        const ScenarioResult r =
            RunScenario(c.scenario, c.in, 0, {},
                        [&years](AnalysisScenario, const ScenarioResult& seen, AnalysisProgress p) {
                            years += p == AnalysisProgress::YearDone;
                            // A YearDone report may come only at a whole number of years.
                            EXPECT_TRUE(p != AnalysisProgress::YearDone || seen.months % 12 == 0);
                            // Returning true lets the run go on; a false return stops it, as the
                            // observer test below shows.
                            return true;
                        });
        EXPECT_TRUE(r.finished) << c.what;
        EXPECT_EQ(r.months, singly.months) << c.what;
        // Exact equality: summing a stretch at once must give the same doubles as adding its
        // months one by one, not merely the same cents.
        EXPECT_EQ(r.paid, singly.paid) << c.what;
        EXPECT_EQ(r.interest, singly.interest) << c.what;
        // Month by month, a run reports every year end, as the observer test sees at 12 and 24
        // months. Fewer reports than r.months / 12 therefore show that months were skipped in
        // stretches.
        EXPECT_LT(years, r.months / 12) << c.what; // stretches were taken
    }
}

TEST(DebtAnalysis, StatementPaymentThatNeverEndsLeavesTheSavingsUnknown) {
    // 1 % of 100 with no minimum never pays off, while CP pays 1 a month and ends in 100 months.
    // With an unfinished baseline, CP's savings stay 0.
    const ScenarioResults r = RunAll(Card(100, 0, 1, 0), 5);
    EXPECT_TRUE(ResultOf(r, SP).neverPaidOff);
    const ScenarioResult& cp = ResultOf(r, CP);
    EXPECT_TRUE(cp.finished);
    EXPECT_EQ(cp.months, 100);
    EXPECT_EQ(cp.moneySaved, 0.0);
}

TEST(DebtAnalysis, ObserverSeesMonthOneEveryYearAndTheEndAndCanStop) {
    struct Seen {
        AnalysisScenario scenario;
        AnalysisProgress progress;
        std::int32_t months;
    };
    std::vector<Seen> seen;
    DebtAnalysis a;
    // One loan of 2500 paying 100, with a minimum of 100 and a ratio of 0.04 (100 / 2500), kind 2
    // as in Loan.
    a.AnalysisPlan.setCount(1);
    a.AnalysisPlan.setBalance(0, DoubleToReal6(2500));
    a.AnalysisPlan.setPayment(0, DoubleToReal6(100));
    a.AnalysisPlan.setMinPayment(0, DoubleToReal6(100));
    a.AnalysisPlan.setPayRatio(0, DoubleToReal6(0.04));
    a.AnalysisPlan.setKind(0, 2);
    a.PlusAmount = 0;
    ASSERT_TRUE(
        RunAllScenarios(a, [&](AnalysisScenario s, const ScenarioResult& r, AnalysisProgress p) {
            seen.push_back({s, p, r.months});
            return true;
        }));
    ASSERT_EQ(seen.size(), 16u); // 25 months: after 1, 12, 24 and the end, four times
    EXPECT_EQ(seen[0].progress, AnalysisProgress::FirstMonth);
    EXPECT_EQ(seen[1].months, 12);
    EXPECT_EQ(seen[2].months, 24);
    EXPECT_EQ(seen[3].progress, AnalysisProgress::RunEnded);
    EXPECT_EQ(seen[3].months, 25);
    // The last report belongs to CPP, the fourth scenario run.
    EXPECT_EQ(seen[15].scenario, CPP);

    // Only SP's reports return true, so SP runs to its end and SPP is stopped at its first report.
    const bool completed = RunAllScenarios(
        a, [](AnalysisScenario s, const ScenarioResult&, AnalysisProgress) { return s == SP; });
    EXPECT_FALSE(completed);
    // The results kept in a.Results show the stopped scenario as unfinished.
    EXPECT_TRUE(ResultOf(a.Results, SP).finished);
    EXPECT_FALSE(ResultOf(a.Results, SPP).finished);
}

TEST(DebtAnalysis, RateChangesOfTheDebtApplyToEveryScenario) {
    // 1,000 at 0 % paying 100, 12 % from month 6 with the interest deferred until then: 40.00
    // (10 + 9 + 8 + 7 + 6) joins the balance at the start of month 6, then 1 % a month: 11
    // months, 58.01 interest. Plain, the same change costs 15.55.
    AnalysisInputs loan = Loan(1000, 0, 100);
    // The step holds the month it starts, the new monthly rate and whether interest is deferred
    // until then.
    loan.rateSteps = {{6, 12 / 1200.0, true}};
    const ScenarioResults deferred = RunAll(loan, 5);
    EXPECT_EQ(ResultOf(deferred, SP).months, 11);
    EXPECT_NEAR(ResultOf(deferred, SP).interest, 58.01, 1e-9);
    // 105 a month: 10 + 8.95 + 7.90 + 6.85 + 5.80 = 39.50 deferred, still 11 months.
    EXPECT_EQ(ResultOf(deferred, CPP).months, 11);
    // The 39.50 deferred comes on top of the interest charged from month 6 on, so the total must
    // exceed it.
    EXPECT_GT(ResultOf(deferred, CPP).interest, 39.5);
    // The same step without deferral.
    loan.rateSteps = {{6, 12 / 1200.0, false}};
    EXPECT_NEAR(ResultOf(RunAll(loan, 5), SP).interest, 15.55, 1e-9);

    // Read from the plan: only this debt's rate changes count.
    PlanEvents events = {{2024, 6, PlanEventKind::RateChange, 0, "Loan", 12, true},
                         {2024, 3, PlanEventKind::LumpSum, 500}};
    PlanRecord plan;
    // With the plan starting in calendar month 1, the event's month 6 becomes step month 6.
    plan.setStartMonth(1);
    plan.setStartYear(2024);
    plan.setCount(1);
    plan.setName(0, "Loan");
    // The lump sum event is dropped; the rate change becomes the one step and keeps its deferral
    // flag.
    const AnalysisInputs read = AnalysisInputsOf(plan, 1, events);
    ASSERT_EQ(read.rateSteps.size(), 1u);
    EXPECT_EQ(read.rateSteps[0].month, 6);
    EXPECT_TRUE(read.rateSteps[0].deferred);
}
