/*
 * Drives ReductionModel as its dialog would. setUp fills the summary texts, both payoff panels,
 * the month counter and the chart. changeAltPledge and clickMonthCounter select options 2 and 3;
 * like changeStrategy, they blank the accelerated figures and disable reports until recalculate
 * reruns them. The plan record keeps its own pledge throughout; only the current pledge follows
 * the choice. Later tests cover events in the report data, an aborted search, a plan paid off in
 * its first month, debts never paid off, the schedule's length limit, and figures too large to
 * compute.
 */
#include "core/payoff/ReductionModel.h"
#include "core/plan/MoneyText.h"
#include "core/plan/StrategySorting.h"
#include "tests/core/payoff/PayoffTestPlans.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quenta;
using namespace quenta::test;

namespace {

// Three debts in Custom order (strategy 2), pledge 100, Deferred, from March 2024.
PlanRecord Household() {
    // Balances 3000 + 500 + 5000 = 8,500, and payments 90 + 25 + 150 = 265. With the pledge that
    // is 365, the figures the summary texts show.
    return MakePlanRecord({{12.5, 3000, 90, 15, -1, "Visa"},
                           {24.99, 500, 25, 15, -1, "Store"},
                           {7.25, 5000, 150, -1, -1, "Car"}},
                          100, true, 3, 2024, 2);
}

// Tests that pass events or call keepSchedule build the model themselves, because both come before
// setUp.
ReductionModel Opened(const PlanRecord& plan) {
    ReductionModel model(plan, "$");
    model.setUp();
    return model;
}

TEST(ReductionModel, SetUpShowsTheSummaryBothRunsAndTheMonthCounter) {
    const ReductionModel model = Opened(Household());
    const DebtSummaryTexts& s = model.summaryTexts();
    EXPECT_EQ(s.NoOfDebts, "3");
    EXPECT_EQ(s.StartMonth, "Mar  2024");
    EXPECT_EQ(s.Plan, "Deferred");
    EXPECT_EQ(s.Strategy, "Custom");
    EXPECT_EQ(s.Balance, "$8,500");
    EXPECT_EQ(s.Payments, "$265");
    EXPECT_EQ(s.PledgeMoney, "$100");
    EXPECT_EQ(s.PmtsPlusPledge, "$365");
    EXPECT_EQ(model.originalPledgeCaption(), "Use Original Pledge Money of $100");
    EXPECT_EQ(model.altPledgeCaption(), "$0");

    const NormPayoff& norm = model.norm();
    const NormalPanelTexts& n = model.normalPanel();
    EXPECT_EQ(n.DebtFreeDate, model.monthLabel(norm.NormMonths));
    EXPECT_EQ(n.MonthsRequired, IntText(norm.NormMonths));
    EXPECT_EQ(n.InterestPaid, CurrencyIntText("$", norm.NormInterest));
    // Yr is whole years of the normal payoff. MoSaved, further down, is the remainder of the
    // months saved after whole years.
    EXPECT_EQ(n.Yr, std::to_string(norm.NormMonths / 12));

    const AccelPayoff& accel = model.accel();
    const AccelPanelTexts& a = model.accelPanel();
    EXPECT_EQ(a.DebtFreeDate, model.monthLabel(accel.AccelMonths));
    EXPECT_EQ(a.MoneySaved, CurrencyIntText("$", norm.NormPaid - accel.AccelPaid));
    EXPECT_EQ(a.MoSaved, std::to_string((norm.NormMonths - accel.AccelMonths) % 12));
    EXPECT_EQ(model.schedule().months(), accel.AccelMonths);

    ASSERT_TRUE(model.zeroPledgeMonths());
    EXPECT_GT(*model.zeroPledgeMonths(), accel.AccelMonths);
    // Same rule as MonthCounterFor: the plan length without pledge less one, capped at 150.
    EXPECT_EQ(model.monthCounter().maximum,
              std::min<std::int64_t>(*model.zeroPledgeMonths() - 1, 150));
    EXPECT_EQ(model.targetMonths(), 12);
    // The start month counts as month 1, so 12 months from March 2024 end in February 2025.
    EXPECT_EQ(model.futureDate(), "Feb  2025");
    EXPECT_EQ(model.futureMonths(), "12");

    EXPECT_EQ(model.chartTitle(), "  Length in Months");
    ASSERT_EQ(model.chartBars().size(), 2u);
    EXPECT_EQ(model.chartBars()[1].value, accel.AccelMonths);
    EXPECT_TRUE(model.reportsEnabled());
    EXPECT_FALSE(model.recalculateEnabled());
    EXPECT_EQ(model.pledgeChoice(), 1);
}

TEST(ReductionModel, AChangedAmountSelectsOptionTwoAndRecalculateRunsIt) {
    ReductionModel model = Opened(Household());
    model.changeAltPledge(0); // unchanged in the dialog: nothing happens
    EXPECT_EQ(model.pledgeChoice(), 1);
    EXPECT_FALSE(model.recalculateEnabled());

    model.changeAltPledge(150);
    EXPECT_EQ(model.pledgeChoice(), 2);
    EXPECT_EQ(model.altPledgeCaption(), "$150");
    EXPECT_EQ(model.summaryTexts().PledgeMoney, "$150");
    EXPECT_EQ(model.summaryTexts().PmtsPlusPledge, "$415");
    // Until recalculate, the accelerated panel, its chart bar and its month count are emptied and
    // reports are off.
    EXPECT_EQ(model.accelPanel().DebtFreeDate, "");
    EXPECT_EQ(model.accelPanel().MoneyPaid, "$");
    EXPECT_EQ(model.accel().AccelMonths, 0);
    EXPECT_EQ(model.chartBars().back().value, 0);
    EXPECT_TRUE(model.recalculateEnabled());
    EXPECT_FALSE(model.reportsEnabled());

    model.recalculate();
    EXPECT_EQ(model.currentPledge(), 150);
    EXPECT_EQ(model.summary().PaymentsPlusPledge, 415);
    EXPECT_TRUE(model.reportsEnabled());
    EXPECT_FALSE(model.recalculateEnabled());
    EXPECT_EQ(model.chartBars().back().value, model.accel().AccelMonths);
    // The plan keeps its own pledge; only the current pledge remembers the choice.
    EXPECT_EQ(Real6ToDouble(model.reductionPlan().pledge()), 100);

    PlanRecord with150 = Household();
    with150.setPledge(DoubleToReal6(150));
    // A model opened fresh on the same plan with pledge 150 must agree to the unit.
    EXPECT_EQ(model.accel().AccelPaid, Opened(with150).accel().AccelPaid);

    // Option 1 returns to the plan's pledge of 100: 265 + 100 = 365.
    model.clickOption(1);
    model.recalculate();
    EXPECT_EQ(model.currentPledge(), 100);
    EXPECT_EQ(model.summaryTexts().PmtsPlusPledge, "$365");
}

TEST(ReductionModel, StrategyChangeResortsAndEachDebtKeepsItsNormalInterest) {
    ReductionModel model = Opened(Household());
    const std::vector<std::string> before = model.creditorNames();
    const NormPayoff customNorm = model.norm();
    // APR order puts Store (24.99) before Visa (12.5) and Car (7.25). The rows are resorted at
    // once, while the accelerated payoff waits for recalculate.
    model.changeStrategy(0);
    EXPECT_EQ(model.summaryTexts().Strategy, "APR");
    EXPECT_EQ(model.creditorNames(), (std::vector<std::string>{"Store", "Visa", "Car"}));
    EXPECT_TRUE(model.recalculateEnabled());
    EXPECT_FALSE(model.reportsEnabled());
    const PayoffSummaryData data = model.payoffSummaryData();
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        // Each row's normal interest is matched by name to the debt's row before sorting.
        const auto old =
            std::find(before.begin(), before.end(), data.rows[i].name) - before.begin();
        EXPECT_EQ(data.rows[i].normInterest, customNorm.NormDebtInterest[old]) << data.rows[i].name;
    }
    EXPECT_EQ(model.norm().NormInterest, customNorm.NormInterest); // the normal payoff stays

    model.recalculate();
    PlanRecord sorted = Household();
    SortByApr(sorted);
    sorted.setStrategy(0);
    // Sorting the plan by APR by hand must give the same accelerated figures as the model's
    // resort.
    const ReductionModel fresh = Opened(sorted);
    EXPECT_EQ(model.accel().AccelPaid, fresh.accel().AccelPaid);
    EXPECT_EQ(model.accel().AccelMonths, fresh.accel().AccelMonths);
    EXPECT_EQ(model.payoffSummaryData().strategy, 0);

    model.changeStrategy(2); // Custom keeps the order it finds
    EXPECT_EQ(model.creditorNames(), (std::vector<std::string>{"Store", "Visa", "Car"}));
}

TEST(ReductionModel, SummaryDataCarriesTheEventsForTheReportsOnlyWhenThereAreAny) {
    // With no events, the report data has no event figures at all.
    EXPECT_FALSE(Opened(Household()).payoffSummaryData().hasEventFigures());
    // From March 2024: a lump sum in May (plan month 3), one long after the plan's end, and the
    // Store card's promotional rate ending in June with deferred interest.
    const PlanEvents events = {
        {2090, 1, PlanEventKind::LumpSum, 500, "", 0, false},
        {2024, 6, PlanEventKind::RateChange, 0, "Store", 24.99, true},
        {2024, 5, PlanEventKind::LumpSum, 1000, "", 0, false},
    };
    ReductionModel model(Household(), "$", events);
    model.setUp();
    const PayoffSummaryData d = model.payoffSummaryData();
    // Events are listed by date whatever order they were given in, with lump sums in cents. Only
    // the May lump sum is in lumpSumMonths, as plan month 3 counting March as 1. The one deferred
    // rate change gives one promo warning.
    EXPECT_EQ(d.events, (std::vector<EventLine>{
                            {"May  2024", "Lump sum", "", "$1,000.00"},
                            {"Jun  2024", "Rate change", "Store", "24.99% APR, deferred interest"},
                            {"Jan  2090", "Lump sum", "", "$500.00"}}));
    EXPECT_EQ(d.promoWarnings, model.promoWarnings());
    EXPECT_EQ(d.promoWarnings.size(), 1u);
    EXPECT_EQ(d.lumpSumMonths, (std::vector<std::int64_t>{3}));
}

TEST(ReductionModel, TargetDateOptionSearchesAndTheMonthCounterNamesItsDate) {
    ReductionModel model = Opened(Household());
    model.clickMonthCounter(2);
    // The label is singular only for a one-month target.
    EXPECT_EQ(model.futureMonthsLabel(), "months.");
    model.clickMonthCounter(1);
    EXPECT_EQ(model.futureMonthsLabel(), "month.");
    model.clickMonthCounter(24);
    EXPECT_EQ(model.futureDate(), "Feb  2026");
    EXPECT_EQ(model.pledgeChoice(), 3);
    EXPECT_EQ(model.summaryTexts().PledgeMoney, "???");
    EXPECT_EQ(model.currentPledge(), -1);

    model.recalculate();
    EXPECT_EQ(model.accel().AccelMonths, 24);
    const double pledge = model.currentPledge();
    EXPECT_EQ(model.summaryTexts().PledgeMoney,
              CurrencyIntText("$", static_cast<std::int64_t>(pledge)));
    // The pledge found by the search is added to the 265 of payments.
    EXPECT_EQ(model.summary().PaymentsPlusPledge, 265 + static_cast<std::int64_t>(pledge));
    EXPECT_TRUE(model.reportsEnabled());
    EXPECT_EQ(model.schedule().months(), 24);
    EXPECT_EQ(Real6ToDouble(model.reductionPlan().pledge()), 100);
}

TEST(ReductionModel, AbortedSearchLeavesOptionThreeToRecalculateAndNoReports) {
    ReductionModel model = Opened(Household());
    model.clickMonthCounter(12);
    int pumps = 0;
    ReductionModel::Observers observers;
    // pump is called while the search runs. Asking for an abort on its third call stops the search
    // part way through.
    observers.pump = [&] {
        if (++pumps == 3) {
            model.requestAbort(); // the abort arrives while the search pumps messages
        }
    };
    model.recalculate(observers);
    EXPECT_EQ(model.pledgeChoice(), 3);
    EXPECT_TRUE(model.recalculateEnabled());
    EXPECT_FALSE(model.reportsEnabled());
    EXPECT_TRUE(model.schedule().empty());
    // The abort flag is cleared after the stop, so the next recalculate runs in full.
    EXPECT_FALSE(model.abortRequested());
    EXPECT_EQ(model.currentPledge(), -1);
    EXPECT_EQ(model.summaryTexts().PmtsPlusPledge, "???");
    EXPECT_NE(model.accelPanel().MonthsRequired, ""); // the panel keeps the last trial
    EXPECT_EQ(Real6ToDouble(model.reductionPlan().pledge()), 100);

    model.recalculate(); // and it can run again
    EXPECT_EQ(model.accel().AccelMonths, 12);
    EXPECT_TRUE(model.reportsEnabled());
}

TEST(ReductionModel, PlanPaidOffInItsFirstMonthFixesTheCounterAtOne) {
    // The covering pledge is then below zero.
    ReductionModel model = Opened(MakePlanRecord({{0, 50, 100}}));
    EXPECT_EQ(model.zeroPledgeMonths(), 1);
    EXPECT_EQ(model.monthCounter().maximum, 1);
    EXPECT_EQ(model.targetMonths(), 1);
    model.clickOption(3);
    model.recalculate();
    EXPECT_EQ(model.currentPledge(), -49);
    EXPECT_EQ(model.accel().AccelMonths, 1);
}

TEST(ReductionModel, ReportsADebtThatIsNeverPaidOff) {
    const ReductionModel endless =
        Opened(MakePlanRecord({{0, 500, 50}, {12, 10000, 100, -1, -1, "Loan"}}));
    ASSERT_TRUE(endless.neverEnding());
    EXPECT_EQ(endless.neverEnding()->name, "Loan");
    EXPECT_FALSE(endless.neverEnding()->accelerated);
    EXPECT_FALSE(endless.reportsEnabled());
    EXPECT_NE(NeverEndingText(*endless.neverEnding()).find("\"Loan\""), std::string::npos);
    EXPECT_EQ(endless.normalPanel().DebtFreeDate, "Never");
    EXPECT_EQ(endless.normalPanel().MonthsRequired, "-");
    EXPECT_EQ(endless.normalPanel().InterestPaid, "-");
    EXPECT_FALSE(endless.choicesEnabled());
    EXPECT_EQ(endless.closingQuestion().changes, 0);

    // Paid as a whole 100 in the accelerated payoff, 100.40 only just covers the interest.
    const ReductionModel accel = Opened(MakePlanRecord({{12, 10000, 100.40, -1, -1, "Loan"}}));
    ASSERT_TRUE(accel.neverEnding());
    EXPECT_TRUE(accel.neverEnding()->accelerated);
    // Only the accelerated payoff never ends, so there is no zero-pledge length and the counter
    // takes its cap of 150.
    EXPECT_FALSE(accel.zeroPledgeMonths());
    EXPECT_EQ(accel.monthCounter().maximum, 150);
    EXPECT_FALSE(accel.reportsEnabled());
    EXPECT_TRUE(accel.choicesEnabled());
    EXPECT_EQ(accel.accelPanel().DebtFreeDate, "Never");
    EXPECT_EQ(accel.accelPanel().MoneySaved, "-");
    EXPECT_NE(accel.normalPanel().DebtFreeDate, "Never") << "the normal payoff still ends";
}

} // namespace

TEST(ReductionModel, TheScheduleIsKeptForTwelveHundredYearsAtMost) {
    // At 0 %: 14,400 months fit, one more does not; the figures are there either way.
    for (const double balance : {14400.0, 14401.0}) {
        // At 0 % paying 1 a month, the month count equals the balance. One month past the limit
        // drops the schedule, yet the totals and reports remain.
        ReductionModel model(MakePlanRecord({{0, balance, 1}}), "$");
        model.setUp();
        EXPECT_EQ(model.accel().AccelMonths, balance);
        const bool tooLong = balance > kScheduleMonthLimit;
        EXPECT_EQ(model.scheduleTooLong(), tooLong);
        EXPECT_EQ(model.schedule().months(), tooLong ? 0 : balance);
        EXPECT_TRUE(model.reportsEnabled());
    }
    EXPECT_EQ(ScheduleTooLongText(14401), "The plan takes 14,401 months (1,200 years): the "
                                          "month-by-month schedule is kept for at most 1,200 "
                                          "years.");
}

TEST(ReductionModel, TheLargestPlanTheDialogAcceptsNeedsNoSchedule) {
    // 999,999,999.99 / 15 rounds up to 66,666,667 months for each debt in both payoffs.
    // keepSchedule(false) before setUp means no schedule memory is used, and that is not reported
    // as too long.
    const PlanRecord plan = MakePlanRecord(std::vector<TestDebt>(30, {0, 999999999.99, 15}));
    ReductionModel model(plan, "$");
    model.keepSchedule(false);
    model.setUp();
    EXPECT_EQ(model.norm().NormMonths, 66666667);
    EXPECT_EQ(model.accel().AccelMonths, 66666667);
    EXPECT_EQ(model.schedule().memoryBytes(), 0u);
    EXPECT_FALSE(model.scheduleTooLong());
}

TEST(ReductionModel, AFigureOutOfRangeIsRefusedAndNoFiguresShow) {
    // Bank's balance of 1e30 is past the limit in the refusal text. All figures stay blank, and
    // recalculate does not enable reports.
    ReductionModel model(
        MakePlanRecord({{10, 100, 10, -1, -1, "Visa"}, {10, 1e30, 1e30, -1, -1, "Bank"}}), "$");
    model.setUp();
    ASSERT_TRUE(model.outOfRange());
    EXPECT_EQ(*model.refusal(), "The debt \"Bank\" cannot be computed: its balance grows beyond "
                                "9,007,199,254,740,992.");
    EXPECT_EQ(model.summaryTexts().Balance, "$");
    EXPECT_EQ(model.normalPanel().MonthsRequired, "");
    EXPECT_EQ(model.accelPanel().MonthsRequired, "");
    EXPECT_FALSE(model.reportsEnabled());
    model.recalculate();
    EXPECT_FALSE(model.reportsEnabled());
}
