/*
 * Turns the calculator screen's field texts into committed text, key and length checks, focus
 * moves, per-option layouts and numbers, and maps the months in field 3 onto the year list. Each
 * function reads only its arguments and keeps no state, so the calculator model calls them with a
 * field number 1..4 whenever a key, move, commit or Calculate happens.
 */
#include "core/calculators/CalculatorInputs.h"

#include "core/plan/MoneyText.h"

#include <cmath>
#include <cstdint>

namespace quenta {

int FieldDecimals(int field) {
    switch (field) {
    case 1:
        return 2;
    case 2:
        return 4;
    default:
        return 0;
    }
}

std::string CommitInputText(int field, std::string_view text) {
    const double x = ReadPlainDecimal(text);
    if (x < 0) {
        return "0.0000";
    }
    // The value is scaled to ten-thousandths and rounded with rint before dividing back, so
    // FixedText always gets a value already cut to four decimals, even for fields that show fewer.
    const long double rounded = std::rint(static_cast<long double>(x) * 10000.0L) / 10000.0L;
    return FixedText(static_cast<double>(rounded), FieldDecimals(field));
}

bool FieldAcceptsKey(int field, std::string_view text, char key) {
    // Digits and Backspace pass whatever the text holds; how many digits fit is left to
    // FieldTextFits.
    if ((key >= '0' && key <= '9') || key == kBackspaceKey) {
        return true;
    }
    // Fields 3 and 4 never take a point, so their texts stay whole numbers.
    return key == '.' && field <= 2 && text.find('.') == std::string_view::npos;
}

bool FieldTextFits(int field, std::string_view text) {
    const std::size_t point = text.find('.');
    const std::size_t whole = point == std::string_view::npos ? text.size() : point;
    const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    // Field 2 allows 3 whole digits, field 3 allows 5, and fields 1 and 4 allow 9. For example,
    // "12.5" in field 2 has 2 whole digits and 1 decimal and fits, while "1234" does not.
    const std::size_t wholeDigits = field == 2 ? 3 : field == 3 ? 5 : 9;
    return whole <= wholeDigits && decimals <= 4;
}

int NextField(int field, bool field4Shown) {
    switch (field) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        // With field 4 hidden, the focus wraps from field 3 back to field 1.
        return field4Shown ? 4 : 1;
    default:
        return 1;
    }
}

int PreviousField(int field, bool field4Shown) {
    switch (field) {
    case 1:
        return field4Shown ? 4 : 3;
    case 2:
        return 1;
    case 3:
        return 2;
    // Field 4, and any number outside 1..3, moves up to field 3.
    default:
        return 3;
    }
}

CalculatorLayout LayoutOf(CalculatorOption option) {
    switch (option) {
    case CalculatorOption::LoanPayment:
        return {false, true, true, false};
    case CalculatorOption::PriceRange:
        return {false, false, false, true};
    case CalculatorOption::RemainingBalance:
    case CalculatorOption::DepositsForFutureValue:
        return {true, true, true, false};
    default:
        return {true, true, false, false};
    }
}

CalcValues CalcValuesOf(CalculatorOption option, const std::array<std::string, 4>& inputTexts) {
    CalcValues values{};
    for (int i = 0; i < kCalculatorFields; ++i) {
        values[static_cast<std::size_t>(i)] =
            ReadPlainDecimal(inputTexts[static_cast<std::size_t>(i)]);
    }
    // A hidden field 4 may still hold text from an earlier option, so its number is zeroed here.
    if (!LayoutOf(option).field4Shown) {
        values[3] = 0.0;
    }
    return values;
}

YearsOfMonths YearsOfMonthsText(std::string_view field3Text) {
    const double value = std::trunc(ReadPlainDecimal(field3Text));
    YearsOfMonths result;
    result.label = "Yrs";
    // The negated test also turns away NaN. For example, "30" gives year 2 labelled "Yrs +/-",
    // "12" gives "Yr", and 1212 or more gives the blank item.
    if (!(value >= 12) || value >= (kMaxListedYears + 1) * 12.0) {
        return result; // under a year, or more years than the list holds
    }
    const auto months = static_cast<std::int64_t>(value);
    result.yearIndex = static_cast<int>(months / 12);
    if (result.yearIndex == 1) {
        result.label = "Yr";
    }
    if (months % 12 != 0) {
        result.label += " +/-";
    }
    return result;
}

std::string MonthsForYears(int yearIndex) {
    return yearIndex >= 1 ? std::to_string(yearIndex * 12) : std::string();
}

} // namespace quenta
