/*
 * Exercises AnalysisModel on small plans built with MakePlanRecord. The tests cover stepping
 * between debts, the chart modes, changing the plus amount, the window caption, the progress
 * reported while scenarios run, commands arriving mid-run, and scenarios that never end. Opened
 * constructs and activates a model, so all four scenarios have run by the time it returns.
 * Observers carry a per-scenario callback and a pump callback that is invoked while a run is going
 * on; the tests act as the user through the pump.
 */
#include "core/analysis/AnalysisModel.h"
#include "core/files/FileIo.h"
#include "tests/core/TempFolder.h"
#include "tests/core/payoff/PayoffTestPlans.h"

#include <gtest/gtest.h>

using namespace quenta;
using namespace quenta::test;

namespace {

// A card above its minimum, a 0 % loan and a loan whose payment never covers its interest.
PlanRecord ThreeDebts() {
    // Family at 0 % with 1200 paid off at 100 a month takes 12 payments. Hopeless at 24 % on 10000
    // accrues 200 a month against a payment of 100, so its balance only grows.
    return MakePlanRecord({{18, 5000, 150, 15, -1, "Visa"},
                           {0, 1200, 100, -1, -1, "Family"},
                           {24, 10000, 100, -1, -1, "Hopeless"}});
}

// activate without observers runs every scenario to the end before it returns, so the model comes
// back complete.
AnalysisModel Opened(const PlanRecord& plan, int debt, const std::string& status = "") {
    AnalysisModel model(plan, debt, "$", status);
    model.activate();
    return model;
}

// Collects the labels in the order the chart shows its bars.
std::vector<std::string> BarLabels(const AnalysisModel& model) {
    std::vector<std::string> labels;
    for (const AnalysisBar& bar : model.chartBars()) {
        labels.push_back(bar.label);
    }
    return labels;
}

} // namespace

// Prev is off only on the first debt and Next only on the last, so a single debt has both off. The
// record index and count texts are 1-based.
TEST(AnalysisModel, DebtButtonsFollowThePositionInThePlan) {
    struct Case {
        int count;
        int debt;
        bool prev;
        bool next;
    };
    for (const Case c : {Case{1, 1, false, false}, Case{3, 1, false, true}, Case{3, 2, true, true},
                         Case{3, 3, true, false}}) {
        std::vector<TestDebt> debts(static_cast<std::size_t>(c.count), TestDebt{12, 1000, 50});
        const AnalysisModel model = Opened(MakePlanRecord(debts), c.debt);
        EXPECT_EQ(model.debtButtons().prev, c.prev) << c.count << " debts, debt " << c.debt;
        EXPECT_EQ(model.debtButtons().next, c.next) << c.count << " debts, debt " << c.debt;
        EXPECT_EQ(model.texts().debt.recordIndex, std::to_string(c.debt));
        EXPECT_EQ(model.texts().debt.recordCount, std::to_string(c.count));
    }
}

// A model stepped to a debt must match one opened there directly, which shows that stepping reruns
// the scenarios. panels[2] shows 12 because 1200 is paid at 100 a month with no interest. Stepping
// past either end leaves the debt where it was.
TEST(AnalysisModel, SteppingRerunsTheScenariosOfTheNewDebt) {
    AnalysisModel model = Opened(ThreeDebts(), 1);
    model.prevDebt(); // nothing before the first debt
    EXPECT_EQ(model.debt(), 1);
    model.nextDebt();
    EXPECT_EQ(model.debt(), 2);
    const AnalysisModel fresh = Opened(ThreeDebts(), 2);
    EXPECT_EQ(model.summaryLines(), fresh.summaryLines());
    EXPECT_EQ(model.texts().debt.name, "Family");
    EXPECT_EQ(model.texts().panels[2].totalPayments, "12");
    model.nextDebt();
    model.nextDebt(); // nothing after the last debt
    EXPECT_EQ(model.debt(), 3);
    model.prevDebt();
    EXPECT_EQ(model.summaryLines(), fresh.summaryLines());
}

// The interest bar is the truncated interest of scenario 0. On the 0 % debt the mode stays
// Interest but the chart hides until showTime switches back to time. In time mode bar 2 shows the
// 12 months of the constant payment.
TEST(AnalysisModel, AprZeroHidesTheInterestChartUntilTime) {
    AnalysisModel model = Opened(ThreeDebts(), 1);
    EXPECT_EQ(model.chartTitle(), "Length in Months");
    model.showInterest();
    EXPECT_TRUE(model.chartShown());
    EXPECT_EQ(model.chartTitle(), "Interest Cost");
    EXPECT_EQ(model.chartBars()[0].value, std::trunc(model.analysis().Results[0].interest));

    model.nextDebt(); // 0 %: the Interest button goes off, the chart stays in Interest mode
    EXPECT_FALSE(model.debtButtons().interest);
    EXPECT_EQ(model.chartMode(), ChartMode::Interest);
    EXPECT_FALSE(model.chartShown());
    model.showTime();
    EXPECT_TRUE(model.chartShown());
    EXPECT_EQ(model.chartTitle(), "Length in Months");
    ASSERT_EQ(model.chartBars().size(), 4u);
    EXPECT_EQ(model.chartBars()[2].value, 12);
    EXPECT_EQ(model.chartBars()[1].colour, 0x6B1414u);
}

TEST(AnalysisModel, PlusAmountOf1000AndTheSameAmountAgain) {
    AnalysisModel model = Opened(ThreeDebts(), 1);
    EXPECT_EQ(model.texts().plusCaption, "$5");
    int notifications = 0;
    const AnalysisModel::Observers counting{[&](AnalysisScenario, bool) { ++notifications; }, {}};
    EXPECT_TRUE(model.changePlusAmount(1000, counting));
    EXPECT_GT(notifications, 0);
    const AnalysisScreenTexts t = model.texts();
    EXPECT_EQ(t.plusCaption, "$1,000");
    EXPECT_EQ(t.panels[1].title, "Statement Pmt Plus $1,000");
    EXPECT_EQ(t.panels[3].title, "Constant Pmt Plus $1,000");
    EXPECT_EQ(model.summaryLines()[12], "Statement Payment Plus $1,000");
    EXPECT_EQ(model.summaryLines()[24], "Constant Payment Plus $1,000");

    notifications = 0;
    EXPECT_FALSE(model.changePlusAmount(1000, counting));
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(model.texts().panels[1].totalPayments, t.panels[1].totalPayments);
}

// The blanks around the status text survive inside the parentheses, and an empty status leaves the
// bare title. Neither model is activated.
TEST(AnalysisModel, CaptionKeepsTheBlanksOfTheFileName) {
    EXPECT_EQ(AnalysisModel(ThreeDebts(), 1, "$", " budget.qnta ").caption(),
              "Debt Analysis ( budget.qnta )");
    EXPECT_EQ(AnalysisModel(ThreeDebts(), 1, "$", "").caption(), "Debt Analysis");
}

// At each notification, every panel after the scenario just reported must still be blank. For
// every scenario except StatementPayment, moneySaved must be filled exactly when the ended flag is
// true.
TEST(AnalysisModel, PanelsFillWhileTheScenariosRun) {
    AnalysisModel model(ThreeDebts(), 1, "$", "");
    std::vector<AnalysisScenario> order;
    bool laterPanelsBlank = true;
    bool savingsOnlyAtTheEnd = true;
    const AnalysisModel::Observers observers{
        [&](AnalysisScenario s, bool ended) {
            order.push_back(s);
            const AnalysisScreenTexts t = model.texts();
            const auto i = static_cast<std::size_t>(s);
            for (std::size_t later = i + 1; later < 4; ++later) {
                laterPanelsBlank = laterPanelsBlank && t.panels[later].totalPayments.empty();
            }
            if (s != AnalysisScenario::StatementPayment) {
                savingsOnlyAtTheEnd =
                    savingsOnlyAtTheEnd && (t.panels[i].moneySaved.empty() != ended);
            }
        },
        {}};
    model.activate(observers);
    EXPECT_TRUE(laterPanelsBlank);
    EXPECT_TRUE(savingsOnlyAtTheEnd);
    EXPECT_EQ(order.front(), AnalysisScenario::StatementPayment);
    EXPECT_EQ(order.back(), AnalysisScenario::ConstantPaymentPlus);
    EXPECT_TRUE(model.complete());
    EXPECT_TRUE(model.reportEnabled());
}

// On the third pump the run is still going and Report is off. Next pressed then restarts the run
// on debt 2, whose results must equal a freshly opened debt 2. A stop requested from the pump
// leaves the model neither running nor complete, with Report still off.
TEST(AnalysisModel, ACommandDuringARunStartsItAgainAndGoBackStopsIt) {
    AnalysisModel model(ThreeDebts(), 1, "$", "");
    int pumps = 0;
    AnalysisModel::Observers observers;
    observers.pump = [&] {
        if (++pumps == 3) {
            EXPECT_TRUE(model.running());
            EXPECT_FALSE(model.reportEnabled());
            model.nextDebt(observers); // the user pressed Next while the card ran
        }
    };
    model.activate(observers);
    EXPECT_FALSE(model.running());
    EXPECT_EQ(model.debt(), 2);
    EXPECT_EQ(model.summaryLines(), Opened(ThreeDebts(), 2).summaryLines());

    observers.pump = [&] { model.requestStop(); };
    model.prevDebt(observers);
    EXPECT_FALSE(model.running());
    EXPECT_FALSE(model.complete());
    EXPECT_FALSE(model.reportEnabled());
}

// On Hopeless every scenario shows Never and dashes and there are no bars, yet Report stays
// enabled. Adding 1000 makes the plus payments 1100 a month, which is above the 200 of interest,
// so only SPP and CPP get bars. The saving stays "-" because statement payment never ends. The
// summary file holds Never followed by dashes and "-yr -mo" for such a scenario.
TEST(AnalysisModel, AScenarioNeverPaidOffHasNoBar) {
    AnalysisModel model = Opened(ThreeDebts(), 3);
    const AnalysisScreenTexts never = model.texts();
    EXPECT_EQ(never.panels[0].totalPayments, "Never");
    EXPECT_EQ(never.panels[0].moneyPaid, "-");
    EXPECT_EQ(never.panels[3].moneySaved, "-");
    EXPECT_TRUE(model.chartBars().empty());
    EXPECT_TRUE(model.reportEnabled());

    model.changePlusAmount(1000); // the plus scenarios now end, the others still never do
    EXPECT_EQ(BarLabels(model), (std::vector<std::string>{"SPP", "CPP"}));
    const AnalysisScreenTexts t = model.texts();
    EXPECT_EQ(t.panels[2].totalPayments, "Never");
    EXPECT_NE(t.panels[3].totalPayments, "Never");
    EXPECT_EQ(t.panels[3].moneySaved, "-"); // nothing to compare with

    TempFolder folder;
    model.writeSummary(folder.path());
    const std::string file = ReadWholeFile(folder.path() / "analysis.sum");
    EXPECT_NE(file.find("\r\nNever\r\n-\r\n-\r\n-\r\n-yr -mo\r\n"), std::string::npos);
}
