#pragma once
#include "core/analysis/DebtAnalysis.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quenta {

// What a field of the debt analysis screen shows for a scenario that can never be paid off.
inline constexpr std::string_view kNeverPaidOffText = "Never";
inline constexpr std::string_view kNoFigureText = "-";

struct DebtPanelTexts {
    std::string recordIndex; // status line "Record" i "of" N
    std::string recordCount;
    std::string name;
    std::string apr;
    std::string balance;
    std::string payment;
    std::string minPayment;
    std::string payRatio;
};

struct ScenarioPanelTexts {
    std::string title;
    std::string totalPayments;
    std::string interestPaid;
    std::string moneyPaid;
    std::string averagePayment; // statement payment panel only
    std::string moneySaved;     // the other three panels
    std::string yearsSaved;
    std::string monthsSaved;
};

struct AnalysisScreenTexts {
    std::string plusCaption; // the Plus Amount button
    DebtPanelTexts debt;
    std::array<ScenarioPanelTexts, kScenarioCount> panels;
};

// The Plus Amount button's caption, as $1,000.
std::string PlusAmountCaption(std::string_view currencySymbol, std::int32_t plusAmount);
// The amount a caption stands for: the first character (the currency sign) and the thousands
// commas ignored. The currency sign may take more than one byte in UTF-8.
std::int32_t PlusAmountOfCaption(std::string_view caption);
// The title of a result panel; the two "plus" panels end with the Plus Amount caption.
std::string ScenarioTitle(AnalysisScenario scenario, std::string_view plusCaption);

// The debt panel for debt `debt` (1-based) of a plan of `count` debts.
DebtPanelTexts DebtPanelTextsOf(const PlanRecord& plan, int debt, int count,
                                std::string_view currencySymbol);

// A result panel as the scenario's figures fill it: empty before the run has shown anything;
// the saving fields only once the run has ended; "Never" and "-" for a run that never ends (and
// "-" for savings measured against a statement payment that never ends).
ScenarioPanelTexts ScenarioPanelTextsOf(AnalysisScenario scenario, const ScenarioResult& result,
                                        const ScenarioResult& statementPayment,
                                        std::string_view plusCaption,
                                        std::string_view currencySymbol);

// Every text of the screen for its current state.
AnalysisScreenTexts AnalysisTextsOf(const DebtAnalysis& analysis, std::string_view currencySymbol);

// Which of the screen's debt buttons are enabled for debt `debt` (1-based) of `count`.
struct DebtButtons {
    bool prev;
    bool next;
    bool interest; // the interest chart only means something above 0 %
};
DebtButtons DebtButtonsOf(int debt, int count, double apr);

enum class ChartMode : std::uint8_t { Time, Interest };
// The bar chart: one bar per scenario (SP, SPP, CP, CPP).
struct ScenarioChart {
    bool shown;
    std::string title;
    std::array<double, kScenarioCount> values; // months, or interest cut to whole units
};
ScenarioChart ScenarioChartOf(const ScenarioResults& results, ChartMode mode, bool interestEnabled);

// The 30 lines of analysis.sum.
std::vector<std::string> AnalysisSummaryLines(const AnalysisScreenTexts& texts);
// Creates the exchange folder when missing and writes analysis.sum into it anew.
void WriteAnalysisSummary(const std::filesystem::path& exchangeFolder,
                          const AnalysisScreenTexts& texts);

// The amount rounded to whole units (ties to even) with the currency sign, as $1,235.
std::string WholeMoneyText(std::string_view currencySymbol, double amount);

} // namespace quenta
