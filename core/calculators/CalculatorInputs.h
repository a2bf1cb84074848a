#pragma once
#include "core/calculators/Calculators.h"

#include <array>
#include <string>
#include <string_view>

namespace quenta {

// The calculator screen's four input fields, numbered 1..4.
inline constexpr int kCalculatorFields = 4;

// The decimals a field's committed text shows: 2 for field 1, 4 for field 2, none for 3 and 4.
int FieldDecimals(int field);

// The text a field shows when the user leaves it: the value rounded to four decimals (ties to
// even), then written with the field's decimals; a negative value gives "0.0000" and an empty
// field "0.00", "0.0000" or "0".
std::string CommitInputText(int field, std::string_view text);

// Whether a key typed into a field passes: digits and Backspace everywhere, a decimal point in
// fields 1 and 2 while the text has none.
inline constexpr char kBackspaceKey = '\b';
bool FieldAcceptsKey(int field, std::string_view text, char key);

// Whether a field's text, as it would be after typing, stays within what the results can show,
// as the plan's fields do: amounts (fields 1 and 4) up to 999,999,999, the rate (field 2) up to
// 999, the months (field 3) up to 99,999; at most four decimals.
bool FieldTextFits(int field, std::string_view text);

// The field that Enter or Down (next) and Up (previous) move to.
int NextField(int field, bool field4Shown);
int PreviousField(int field, bool field4Shown);

// Which parts of the screen an option shows.
struct CalculatorLayout {
    bool field4Shown;
    bool lowerResultsShown; // results 2 and 3 (and 4)
    bool result4Shown;
    bool explanationInFront; // the price range explanation covers the lower results
};
CalculatorLayout LayoutOf(CalculatorOption option);

// The numbers Calculate takes from the remembered texts; input 4 is 0 while field 4 is hidden.
CalcValues CalcValuesOf(CalculatorOption option, const std::array<std::string, 4>& inputTexts);

// The year list and its label beside field 3 (months) for the field's text.
inline constexpr int kMaxListedYears = 100;
struct YearsOfMonths {
    int yearIndex = 0; // 0 the blank item, else the number of years 1..100
    std::string label; // "Yr", "Yrs", "Yr +/-" or "Yrs +/-"
};
YearsOfMonths YearsOfMonthsText(std::string_view field3Text);
// The text field 3 gets when a year list item is picked: years * 12, empty for the blank item.
std::string MonthsForYears(int yearIndex);

} // namespace quenta
