/*
 * Turns a finished calculation into text. Result values become currency strings. The labels,
 * results and inputs become the fixed 19-line calcmgr.sum exchange file, which is written only
 * after the exchange folder has been ensured.
 */
#include "core/calculators/CalculatorSummary.h"

#include "core/calculators/CalculatorInputs.h"
#include "core/files/AppPaths.h"
#include "core/files/ExchangeText.h"
#include "core/plan/MoneyText.h"

namespace quenta {

std::array<std::string, 4> CalculatorResultTexts(const CalculatorResults& results,
                                                 std::string_view currencySymbol) {
    // Slots at or beyond results.count stay empty strings, which is how hidden results end up
    // empty in CalculatorFigures::resultTexts.
    std::array<std::string, 4> texts;
    for (int i = 0; i < results.count; ++i) {
        texts[static_cast<std::size_t>(i)] =
            CalculatorResultText(currencySymbol, results.values[static_cast<std::size_t>(i)]);
    }
    return texts;
}

std::vector<std::string> CalculatorSummaryLines(const CalculatorFigures& f,
                                                std::string_view currencySymbol) {
    const CalculatorLabels& labels = LabelsOf(f.option);
    const CalculatorLayout layout = LayoutOf(f.option);
    std::vector<std::string> lines;
    // Each pair adds exactly two lines, a label and a value, with a single blank in place of each
    // when hidden. So the file always has 19 lines (title, heading, four pairs, heading, four
    // pairs) and each figure keeps its position.
    const auto pair = [&](bool shown, std::string_view label, const std::string& value) {
        lines.push_back(shown ? TrimLeading(label) : " ");
        lines.push_back(shown ? TrimLeading(value) : " ");
    };
    lines.push_back(TrimLeading(labels.title));
    lines.push_back(IsLoanCalculator(f.option) ? "Loan Information" : "Investment Information");
    pair(true, labels.results[0], f.resultTexts[0]);
    pair(layout.lowerResultsShown, labels.results[1], f.resultTexts[1]);
    pair(layout.lowerResultsShown, labels.results[2], f.resultTexts[2]);
    // The fourth result needs both flags, so a calculator that hides the lower results hides it as
    // well.
    pair(layout.lowerResultsShown && layout.result4Shown, labels.results[3], f.resultTexts[3]);
    lines.push_back("Results From Calculation");
    // The first input is formatted again from the number Calculate used, with the currency sign,
    // rather than taken from the remembered text.
    pair(true, labels.inputs[0], std::string(currencySymbol) + MoneyText(f.values[0]));
    pair(true, labels.inputs[1], f.inputTexts[1]);
    pair(true, labels.inputs[2], f.inputTexts[2]);
    pair(layout.field4Shown, labels.inputs[3], f.inputTexts[3]);
    return lines;
}

void WriteCalculatorSummary(const std::filesystem::path& exchangeFolder,
                            const CalculatorFigures& figures, std::string_view currencySymbol) {
    EnsureExchangeFolder(exchangeFolder);
    WriteExchangeFile(exchangeFolder / "calcmgr.sum",
                      CalculatorSummaryLines(figures, currencySymbol));
}

} // namespace quenta
