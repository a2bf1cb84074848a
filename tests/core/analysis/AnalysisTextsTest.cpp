/*
 * Tests the free functions that turn analysis results into text: the screen texts from
 * AnalysisTextsOf, the summary lines and the analysis.sum file, rounding of whole money amounts,
 * panel texts while a scenario is still running, the debt buttons, the chart, and reading the plus
 * amount back from its caption. OneDebt builds a plan with one debt, sets the plus amount and runs
 * all scenarios before returning.
 */
#include "core/analysis/AnalysisTexts.h"
#include "core/files/FileIo.h"
#include "core/plan/MoneyText.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

using namespace quenta;

namespace {

// The pay ratio is payment over balance; for the Visa case 150 / 5000.75 gives the 3.00% the
// summary shows.
DebtAnalysis OneDebt(const char* name, double apr, double balance, double payment,
                     double minPayment, std::uint8_t kind, std::int32_t plus) {
    DebtAnalysis a;
    PlanRecord& p = a.AnalysisPlan;
    p.setCount(1);
    p.setName(0, name);
    p.setApr(0, DoubleToReal6(apr));
    p.setBalance(0, DoubleToReal6(balance));
    p.setPayment(0, DoubleToReal6(payment));
    p.setMinPayment(0, DoubleToReal6(minPayment));
    p.setPayRatio(0, DoubleToReal6(payment / balance));
    p.setKind(0, kind);
    a.PlusAmount = plus;
    RunAllScenarios(a);
    return a;
}

} // namespace

TEST(AnalysisTexts, PlusAmountOf1000WithThePoundSign) {
    const DebtAnalysis a = OneDebt("Visa", 18, 5000.75, 150, 15, 1, 1000);
    const std::string pound(kPoundSign);
    const AnalysisScreenTexts t = AnalysisTextsOf(a, pound);
    EXPECT_EQ(t.plusCaption, pound + "1,000");
    EXPECT_EQ(t.panels[1].title, "Statement Pmt Plus " + pound + "1,000");
    EXPECT_EQ(t.panels[3].title, "Constant Pmt Plus " + pound + "1,000");

    TempFolder folder;
    WriteAnalysisSummary(folder.path() / "exchange", t);
    const std::string file = ReadWholeFile(folder.path() / "exchange" / "analysis.sum");
    const std::string expectedStart = "Individual Debt Summary\r\nVisa\r\n18.00%\r\n\xA3"
                                      "5,000\r\n\xA3"
                                      "150\r\n\xA3"
                                      "15\r\n3.00%\r\nStatement Payment\r\n";
    EXPECT_EQ(file.substr(0, expectedStart.size()), expectedStart);
    const std::vector<std::string> lines = AnalysisSummaryLines(t);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[12], "Statement Payment Plus " + pound + "1,000");
    EXPECT_EQ(lines[18], "Constant Payment");
    EXPECT_EQ(lines[24], "Constant Payment Plus " + pound + "1,000");
    const ScenarioResult& cp = a.Results[2];
    EXPECT_EQ(lines[23], IntText(cp.yearsSaved) + "yr " + IntText(cp.monthsSaved) + "mo");
    EXPECT_NE(cp.yearsSaved, 0);
}

// Both panels show 1200 months, because 1200 is paid at 1 a month with no interest. Statement
// payment prints that count without a comma and constant payment prints it with one; with equal
// totals the saving is $0.
TEST(AnalysisTexts, StatementPaymentMonthsHaveNoThousandsComma) {
    const AnalysisScreenTexts t = AnalysisTextsOf(OneDebt("Loan", 0, 1200, 1, 1, 2, 0), "$");
    EXPECT_EQ(t.panels[0].totalPayments, "1200");
    EXPECT_EQ(t.panels[2].totalPayments, "1,200");
    EXPECT_EQ(t.panels[0].moneyPaid, "$1,200");
    EXPECT_EQ(t.panels[0].averagePayment, "$1");
    EXPECT_EQ(t.panels[2].moneySaved, "$0");
}

// Exact halves go to the even whole number, so 2.5 gives $2 and 3.5 gives $4. A negative amount
// puts the minus before the currency sign.
TEST(AnalysisTexts, WholeAmountsRoundHalvesToEven) {
    EXPECT_EQ(WholeMoneyText("$", 2.5), "$2");
    EXPECT_EQ(WholeMoneyText("$", 3.5), "$4");
    EXPECT_EQ(WholeMoneyText("$", 1234.49), "$1,234");
    EXPECT_EQ(WholeMoneyText("$", -1234.6), "-$1,235");
}

// A result not yet finished shows months and money paid (1200.4 becomes $1,200) but leaves the
// savings blank. A default result blanks the figures but keeps the title.
TEST(AnalysisTexts, ProgressFillsSavingsOnlyAtTheEnd) {
    ScenarioResult sp;
    sp.months = 30;
    sp.paid = 3000;
    sp.finished = true;
    ScenarioResult running;
    running.months = 12;
    running.paid = 1200.4;
    const ScenarioPanelTexts during =
        ScenarioPanelTextsOf(AnalysisScenario::ConstantPayment, running, sp, "$5", "$");
    EXPECT_EQ(during.totalPayments, "12");
    EXPECT_EQ(during.moneyPaid, "$1,200");
    EXPECT_EQ(during.moneySaved, "");
    EXPECT_EQ(during.yearsSaved, "");
    const ScenarioPanelTexts before =
        ScenarioPanelTextsOf(AnalysisScenario::ConstantPayment, {}, sp, "$5", "$");
    EXPECT_EQ(before.totalPayments, "");
    EXPECT_EQ(before.title, "Constant Payment");
}

// Constant payment ends after 100 payments of 1. The savings show "-" because statement payment
// never ends, and the summary line reads "-yr -mo".
TEST(AnalysisTexts, ScenarioThatNeverEndsShowsNeverInsteadOfFigures) {
    // A card whose ratio payment rounds to nothing once the balance is small: the statement
    // payment never ends, so the other panels cannot show what they save against it.
    const DebtAnalysis a = OneDebt("Odd", 0, 100, 1, 0, 1, 5);
    const AnalysisScreenTexts t = AnalysisTextsOf(a, "$");
    EXPECT_EQ(t.panels[0].totalPayments, "Never");
    EXPECT_EQ(t.panels[0].interestPaid, "-");
    EXPECT_EQ(t.panels[0].averagePayment, "-");
    EXPECT_EQ(t.panels[2].totalPayments, "100");
    EXPECT_EQ(t.panels[2].moneySaved, "-");
    EXPECT_EQ(AnalysisSummaryLines(t)[23], "-yr -mo");
}

// The third argument of DebtButtonsOf decides the Interest button, which is off at 0. Interest
// bars truncate, so 119.99 gives 119, and the interest chart is hidden when its flag is false.
// Caption parsing drops the currency sign and the thousands commas.
TEST(AnalysisTexts, ButtonsChartAndPlusCaption) {
    struct Case {
        int debt, count;
        bool prev, next;
    };
    for (const Case& c : {Case{1, 1, false, false}, Case{1, 3, false, true},
                          Case{3, 3, true, false}, Case{2, 3, true, true}}) {
        const DebtButtons b = DebtButtonsOf(c.debt, c.count, 18);
        EXPECT_EQ(b.prev, c.prev) << c.debt << "/" << c.count;
        EXPECT_EQ(b.next, c.next) << c.debt << "/" << c.count;
    }
    EXPECT_FALSE(DebtButtonsOf(1, 1, 0).interest);

    ScenarioResults r{};
    r[0].months = 40;
    r[0].interest = 119.99;
    EXPECT_EQ(ScenarioChartOf(r, ChartMode::Time, false).values[0], 40);
    const ScenarioChart interest = ScenarioChartOf(r, ChartMode::Interest, true);
    EXPECT_EQ(interest.title, "Interest Cost");
    EXPECT_EQ(interest.values[0], 119);
    EXPECT_FALSE(ScenarioChartOf(r, ChartMode::Interest, false).shown);

    EXPECT_EQ(PlusAmountOfCaption("$1,000"), 1000);
    EXPECT_EQ(PlusAmountOfCaption(std::string(kPoundSign) + "9,999"), 9999);
    EXPECT_EQ(PlusAmountOfCaption("$5"), 5);
}
