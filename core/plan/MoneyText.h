#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quenta {

std::string TrimLeading(std::string_view text);
std::string TrimTrailing(std::string_view text);
std::string TrimBoth(std::string_view text);

// Reads a plain decimal number: optional sign, digits, one point, optional exponent. Reading
// stops at the first character that cannot continue the number; 0 when nothing was read.
double ReadPlainDecimal(std::string_view text);

// The value with `decimals` decimals, a point, no thousands separators; the exact binary
// value is rounded with halves away from zero (0.125 -> "0.13").
std::string FixedText(double value, int decimals);
// FixedText(value, 2): the plain two-decimal text.
std::string TwoDecimalText(double value);

// Every comma and blank removed, then read as a plain decimal number.
double MoneyToFloat(std::string_view text);
// Plain two-decimal text with thousands commas.
std::string MoneyText(double value);
// MoneyText padded on the left so that amounts line up in the grid's proportional font.
std::string MoneyColumnText(double value);
// Plain integer text with thousands commas.
std::string IntText(std::int64_t value);
std::string CurrencyIntText(std::string_view currencySymbol, std::int64_t value);
// A whole number of any size (beyond the 64-bit range too) as all its digits, a minus sign in
// front; NaN and the infinities as "0".
std::string WholeNumberText(long double whole);
// WholeNumberText with thousands commas placed as IntText places them.
std::string GroupedWholeText(long double whole);
// The value rounded to cents by writing its two-decimal text and reading it back.
double RoundCents(double value);

// Round to nearest, ties to even.
double RoundEven(double value);
long double RoundEven(long double value);

// Today's month 1..12 and year, from the clock of the program's context.
int CurrentMonth();
int CurrentYear();

// The currency symbols the program offers, as UTF-8.
inline constexpr std::string_view kDollarSign = "$";
inline constexpr std::string_view kPoundSign = "\xC2\xA3";

} // namespace quenta
