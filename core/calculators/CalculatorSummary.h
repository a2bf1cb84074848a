#pragma once
#include "core/calculators/Calculators.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quenta {

// What the calculator screen shows after a successful Calculate.
struct CalculatorFigures {
    CalculatorOption option = CalculatorOption::LoanPayment;
    std::array<std::string, 4> inputTexts;  // the remembered texts of the four fields
    CalcValues values{};                    // the numbers Calculate took from them
    std::array<std::string, 4> resultTexts; // empty where a result is hidden
};

// The results of a calculation as the result fields show them.
std::array<std::string, 4> CalculatorResultTexts(const CalculatorResults& results,
                                                 std::string_view currencySymbol);

// The 19 lines of calcmgr.sum: caption, heading, the results, heading, the inputs.
std::vector<std::string> CalculatorSummaryLines(const CalculatorFigures& figures,
                                                std::string_view currencySymbol);
// Creates the exchange folder when missing and writes calcmgr.sum into it anew.
void WriteCalculatorSummary(const std::filesystem::path& exchangeFolder,
                            const CalculatorFigures& figures, std::string_view currencySymbol);

} // namespace quenta
