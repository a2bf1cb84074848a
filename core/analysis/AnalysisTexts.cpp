/*
 * Turns the debt analysis figures into the screen's texts and the lines of analysis.sum. Money is
 * shown with the currency sign ahead of the digits and any minus sign ahead of both. Plan fields
 * are cut to whole units, while scenario results are rounded with ties to even. Panel texts depend
 * on how far a scenario's run has got: blank, partial, final, or "Never" and "-".
 * AnalysisSummaryLines flattens the screen texts into a fixed 30-line layout, which
 * WriteAnalysisSummary stores in the exchange folder.
 */
#include "core/analysis/AnalysisTexts.h"

#include "core/files/AppPaths.h"
#include "core/files/ExchangeText.h"
#include "core/plan/MoneyText.h"

#include <cmath>
#include <cstdint>

namespace quenta {
namespace {

// A whole number with thousands commas; a minus sign goes in front of the digits so that the
// commas stay where they belong.
std::string WholeNumberText(double whole) {
    // Magnitudes of 1e18 and above go to FixedText because int64 ends near 9.22e18 and the cast
    // below could overflow.
    if (std::fabs(whole) >= 1e18) {
        return FixedText(whole, 0);
    }
    const auto value = static_cast<std::int64_t>(whole);
    // Negating value is in range because its magnitude is below 1e18.
    return value < 0 ? "-" + IntText(-value) : IntText(value);
}

std::string CutMoneyText(std::string_view currency, double amount) {
    // Cuts toward zero, unlike WholeMoneyText: -12.7 with "$" gives "-$12", with the minus ahead
    // of the currency sign.
    const double whole = std::trunc(amount);
    if (whole < 0) {
        return "-" + std::string(currency) + WholeNumberText(-whole);
    }
    return std::string(currency) + WholeNumberText(whole);
}

std::string PercentText(double value) {
    return TwoDecimalText(value) + "%";
}

bool IsStatementPayment(AnalysisScenario s) {
    return s == AnalysisScenario::StatementPayment;
}

} // namespace

std::string WholeMoneyText(std::string_view currency, double amount) {
    // Ties go to the even whole number, so 2.5 gives $2 and 3.5 gives $4.
    const double whole = RoundEven(amount);
    if (whole < 0) {
        return "-" + std::string(currency) + WholeNumberText(-whole);
    }
    return std::string(currency) + WholeNumberText(whole);
}

std::string PlusAmountCaption(std::string_view currency, std::int32_t plusAmount) {
    return std::string(currency) + IntText(plusAmount);
}

std::int32_t PlusAmountOfCaption(std::string_view caption) {
    std::string digits;
    bool first = true;
    for (char c : caption) {
        // A byte of the form 10xxxxxx is a UTF-8 continuation byte.
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        // The first byte is dropped, and so is every continuation byte before the first kept
        // character. A three-byte sign such as the euro in "€1,000" therefore leaves "1000".
        if (first || (continuation && digits.empty())) {
            first = false;
            continue; // the currency sign, however many bytes it takes
        }
        if (c != ',') {
            digits += c;
        }
    }
    const double value = ReadPlainDecimal(digits);
    // Anything outside 0..kMaxPlusAmount gives 0, and the cast cuts a fraction toward zero.
    return value >= 0 && value <= kMaxPlusAmount ? static_cast<std::int32_t>(value) : 0;
}

DebtButtons DebtButtonsOf(int debt, int count, double apr) {
    // Debt 1 of 3 at 0 % APR gives prev off, next on and interest off.
    return {debt >= 2, count >= 2 && debt<count, apr> 0};
}

ScenarioChart ScenarioChartOf(const ScenarioResults& results, ChartMode mode,
                              bool interestEnabled) {
    ScenarioChart chart{};
    const bool time = mode == ChartMode::Time;
    // Values are filled for every scenario, even one never paid off, and whether or not the chart
    // is shown.
    chart.shown = time || interestEnabled;
    chart.title = time ? "Length in Months" : "Interest Cost";
    for (std::size_t i = 0; i < results.size(); ++i) {
        chart.values[i] =
            time ? static_cast<double>(results[i].months) : std::trunc(results[i].interest);
    }
    return chart;
}

std::string ScenarioTitle(AnalysisScenario scenario, std::string_view plusCaption) {
    switch (scenario) {
    case AnalysisScenario::StatementPayment:
        return "Statement Payment";
    case AnalysisScenario::StatementPaymentPlus:
        return "Statement Pmt Plus " + std::string(plusCaption);
    case AnalysisScenario::ConstantPayment:
        return "Constant Payment";
    case AnalysisScenario::ConstantPaymentPlus:
        return "Constant Pmt Plus " + std::string(plusCaption);
    }
    return {};
}

DebtPanelTexts DebtPanelTextsOf(const PlanRecord& plan, int debt, int count,
                                std::string_view currency) {
    const AnalysisInputs in = AnalysisInputsOf(plan, debt);
    DebtPanelTexts t;
    t.recordIndex = std::to_string(debt);
    t.recordCount = std::to_string(count);
    t.name = plan.name(debt - 1);
    t.apr = PercentText(Real6ToDouble(plan.apr(debt - 1)));
    t.balance = CutMoneyText(currency, in.balance);
    t.payment = CutMoneyText(currency, in.payment);
    t.minPayment = CutMoneyText(currency, in.minPayment);
    t.payRatio = PercentText(in.payRatio * 100.0);
    return t;
}

ScenarioPanelTexts ScenarioPanelTextsOf(AnalysisScenario scenario, const ScenarioResult& r,
                                        const ScenarioResult& sp, std::string_view plusCaption,
                                        std::string_view currency) {
    ScenarioPanelTexts t;
    t.title = ScenarioTitle(scenario, plusCaption);
    // A result that is still all zero (no month, not finished, not never paid off) leaves every
    // field but the title empty.
    const bool started = r.months > 0 || r.finished || r.neverPaidOff;
    if (!started) {
        return t;
    }
    const bool statement = IsStatementPayment(scenario);
    if (r.neverPaidOff) {
        t.totalPayments = kNeverPaidOffText;
        t.interestPaid = t.moneyPaid = kNoFigureText;
        if (statement) {
            t.averagePayment = kNoFigureText;
        } else {
            t.moneySaved = t.yearsSaved = t.monthsSaved = kNoFigureText;
        }
        return t;
    }
    // The statement panel's count uses std::to_string without thousands grouping, while the other
    // panels use IntText.
    t.totalPayments = statement ? std::to_string(r.months) : IntText(r.months);
    t.interestPaid = WholeMoneyText(currency, r.interest);
    t.moneyPaid = WholeMoneyText(currency, r.paid);
    // The statement panel shows its average even mid-run; the other panels fill their saving
    // fields only once their run has finished.
    if (statement) {
        t.averagePayment = WholeMoneyText(currency, r.averagePayment);
    } else if (r.finished) {
        // Savings are measured against the statement payment; while that run has not finished,
        // they read "-".
        if (sp.finished) {
            t.moneySaved = WholeMoneyText(currency, r.moneySaved);
            t.yearsSaved = IntText(r.yearsSaved);
            t.monthsSaved = IntText(r.monthsSaved);
        } else {
            t.moneySaved = t.yearsSaved = t.monthsSaved = kNoFigureText;
        }
    }
    return t;
}

AnalysisScreenTexts AnalysisTextsOf(const DebtAnalysis& a, std::string_view currency) {
    AnalysisScreenTexts t;
    t.plusCaption = PlusAmountCaption(currency, a.PlusAmount);
    t.debt = DebtPanelTextsOf(a.AnalysisPlan, a.AnalysisDebt, a.AnalysisPlan.count(), currency);
    // Reads a.Results directly, unlike AnalysisModel::texts, which uses the figures its observer
    // has copied so far.
    const ScenarioResult& sp = ResultOf(a.Results, AnalysisScenario::StatementPayment);
    for (AnalysisScenario s : kAllScenarios) {
        t.panels[static_cast<std::size_t>(s)] =
            ScenarioPanelTextsOf(s, ResultOf(a.Results, s), sp, t.plusCaption, currency);
    }
    return t;
}

// 12 fixed lines plus 6 for each of the other three panels make the 30 lines of analysis.sum,
// taken in panel order SP, SPP, CP, CPP.
std::vector<std::string> AnalysisSummaryLines(const AnalysisScreenTexts& t) {
    const auto& sp = t.panels[0];
    std::vector<std::string> lines = {
        "Individual Debt Summary",
        t.debt.name,
        t.debt.apr,
        t.debt.balance,
        t.debt.payment,
        t.debt.minPayment,
        t.debt.payRatio,
        "Statement Payment",
        sp.totalPayments,
        sp.interestPaid,
        sp.moneyPaid,
        sp.averagePayment,
    };
    const auto addPanel = [&](const std::string& heading, const ScenarioPanelTexts& p) {
        lines.push_back(heading);
        lines.push_back(p.totalPayments);
        lines.push_back(p.interestPaid);
        lines.push_back(p.moneyPaid);
        lines.push_back(p.moneySaved);
        // Years and months share one line, as "2yr 5mo", or "-yr -mo" when the savings have no
        // figure.
        lines.push_back(p.yearsSaved + "yr " + p.monthsSaved + "mo");
    };
    addPanel("Statement Payment Plus " + t.plusCaption, t.panels[1]);
    addPanel("Constant Payment", t.panels[2]);
    addPanel("Constant Payment Plus " + t.plusCaption, t.panels[3]);
    return lines;
}

void WriteAnalysisSummary(const std::filesystem::path& exchangeFolder,
                          const AnalysisScreenTexts& texts) {
    // The folder is created first so the write does not fail on a missing exchange folder.
    EnsureExchangeFolder(exchangeFolder);
    WriteExchangeFile(exchangeFolder / "analysis.sum", AnalysisSummaryLines(texts));
}

} // namespace quenta
