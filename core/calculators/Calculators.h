#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenta {

// The seven loan and investment calculators.
enum class CalculatorOption : std::int32_t {
    LoanPayment = 1,
    PriceRange = 2,
    RemainingBalance = 3,
    FutureValueLumpSum = 4,
    FutureValueDeposits = 5,
    LumpSumForFutureValue = 6,
    DepositsForFutureValue = 7,
};
inline constexpr int kCalculatorCount = 7;

// The calculator of a number; a number outside 1..7 gives the loan payment calculator.
CalculatorOption CalculatorOptionOf(int number);
inline int NumberOf(CalculatorOption option) {
    return static_cast<int>(option);
}
inline bool IsLoanCalculator(CalculatorOption option) {
    return NumberOf(option) <= 3;
}

struct CalculatorLabels {
    std::string_view title;                  // the drop-down item, blanks included
    std::string_view group;                  // the label over its drop-down list
    std::array<std::string_view, 4> inputs;  // empty where the field is hidden
    std::array<std::string_view, 4> results; // empty where the result is hidden
    int resultCount;
};
const CalculatorLabels& LabelsOf(CalculatorOption option);

// Input 1 to input 4 as read from the remembered input texts.
using CalcValues = std::array<double, 4>;

inline constexpr std::string_view kNotAboveZeroMessage =
    "This number must be greater than 0 (zero).       \n\nPlease enter a new number.";
inline constexpr std::string_view kRateOutOfRangeMessage =
    "Then number entered is out of range.\n\nPlease enter a number from 0 thru  99.9999          ";
inline constexpr std::string_view kResultTooLargeMessage =
    "The result is too large to be shown.\n\nPlease enter smaller numbers.";
inline constexpr double kMaxRate = 99.999901;
// The longest loan the loan calculators amortise month by month.
inline constexpr std::int64_t kMaxLoanMonths = 99999;

// "Then number entered is out of range ... from 1 thru " + highest + ten blanks.
std::string OutOfRangeMessage(std::int64_t highest);

struct InputRefusal {
    int field = 1; // 1..4: the field that gets the focus, its whole text selected
    std::string message;
};

// The checks Calculate runs before any computation; the first failure is returned.
std::optional<InputRefusal> ValidateInputs(CalculatorOption option, const CalcValues& values);

// The figures of the result fields 1..count, in their order on the screen.
struct CalculatorResults {
    std::array<double, 4> values{};
    int count = 0;
};

// Rates in percent per year; months, paymentsMade, periodsPerYear are whole counts.
CalculatorResults LoanPayment(double principal, double rate, std::int64_t months);
CalculatorResults PriceRange(double monthlyPayment, double rate, double months);
CalculatorResults RemainingBalance(double principal, double rate, std::int64_t months,
                                   std::int64_t paymentsMade);
CalculatorResults FutureValueLumpSum(double deposit, double rate, double months,
                                     double periodsPerYear);
CalculatorResults FutureValueDeposits(double deposit, double rate, double months,
                                      double depositsPerYear);
CalculatorResults LumpSumForFutureValue(double desired, double rate, double months,
                                        double periodsPerYear);
CalculatorResults DepositsForFutureValue(double desired, double rate, double months,
                                         double depositsPerYear);

// What "Calculate" ends with: a refusal (nothing computed) or the results.
struct CalculationOutcome {
    std::optional<InputRefusal> refusal;
    CalculatorResults results;
};
// ValidateInputs, then the option's computation; results that do not fit a number are
// refused as well.
CalculationOutcome Calculate(CalculatorOption option, const CalcValues& values);

// A result field's text: the currency sign and the amount with two decimals and commas.
std::string CalculatorResultText(std::string_view currencySymbol, double value);

} // namespace quenta
