/*
 * Parses and formats numbers as text. ReadPlainDecimal reads the leading plain decimal of a
 * string, or 0 when there is none. FixedText prints a fixed number of decimals and rounds exact
 * halves away from zero. The money, column and integer texts build on it and add commas at places
 * chosen by text length. RoundCents and RoundEven round values, and CurrentMonth and CurrentYear
 * read Today.
 */
#include "core/plan/MoneyText.h"

#include "core/plan/Clock.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace quenta {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest prefix of text that is a complete plain decimal number.
std::size_t NumberPrefixLength(std::string_view t) {
    // Examples: "12." gives 3, "-.5x" gives 3, "." and "+" give 0, and "12e" gives 2, because an
    // exponent counts only when digits follow it.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fractionDigits = 0;
        while (j < t.size() && IsDigit(t[j])) {
            ++j;
            ++fractionDigits;
        }
        // A lone point with no digits on either side is not a number, so i stays before it.
        if (digits + fractionDigits > 0) {
            i = j;
            digits += fractionDigits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            ++j;
        }
        const std::size_t expStart = j;
        while (j < t.size() && IsDigit(t[j])) {
            ++j;
        }
        if (j > expStart) {
            i = j;
        }
    }
    return i;
}

std::string ToChars(double value, int precision) {
    std::array<char, 1200> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed,
                             precision);
    return std::string(buf.data(), res.ptr);
}

// Adds one unit in the last place to the digits of a non-negative fixed text.
std::string IncrementLastDigit(std::string text) {
    // Walks from the end, skips the point and turns 9s into 0s while the carry goes on: "0.129"
    // becomes "0.130".
    int i = static_cast<int>(text.size()) - 1;
    while (i >= 0) {
        if (text[i] == '.') {
            --i;
            continue;
        }
        if (text[i] == '9') {
            text[i] = '0';
            --i;
            continue;
        }
        ++text[i];
        return text;
    }
    // Every digit was 9, so the carry adds a new leading 1: "9.99" becomes "10.00".
    return "1" + text;
}

std::string InsertCommas(std::string text, std::initializer_list<int> positions) {
    for (int p : positions) {
        // Each position is 1-based in the text as it stands after earlier commas, so "1234567.89"
        // with {2, 6} becomes "1,234567.89" and then "1,234,567.89".
        text.insert(static_cast<std::size_t>(p - 1), 1, ',');
    }
    return text;
}

std::string MoneyCommas(std::string text) {
    // The length counts the point and two decimals, so 7 is "1234.56"; texts of more than 16
    // characters get no commas.
    switch (text.size()) {
    case 7:
        return InsertCommas(std::move(text), {2});
    case 8:
        return InsertCommas(std::move(text), {3});
    case 9:
        return InsertCommas(std::move(text), {4});
    case 10:
        return InsertCommas(std::move(text), {2, 6});
    case 11:
        return InsertCommas(std::move(text), {3, 7});
    case 12:
        return InsertCommas(std::move(text), {4, 8});
    case 13:
        return InsertCommas(std::move(text), {2, 6, 10});
    case 14:
        return InsertCommas(std::move(text), {3, 7, 11});
    case 15:
        return InsertCommas(std::move(text), {4, 8, 12});
    case 16:
        return InsertCommas(std::move(text), {2, 6, 10, 14});
    default:
        return text;
    }
}

} // namespace

// Only spaces are trimmed; tabs and other blanks stay.
std::string TrimLeading(std::string_view text) {
    const auto pos = text.find_first_not_of(' ');
    return pos == std::string_view::npos ? std::string() : std::string(text.substr(pos));
}

std::string TrimTrailing(std::string_view text) {
    const auto pos = text.find_last_not_of(' ');
    return pos == std::string_view::npos ? std::string() : std::string(text.substr(0, pos + 1));
}

std::string TrimBoth(std::string_view text) {
    return TrimTrailing(TrimLeading(text));
}

double ReadPlainDecimal(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    text.remove_prefix(start);
    const std::size_t n = NumberPrefixLength(text);
    if (n == 0) {
        return 0.0;
    }
    std::string_view number = text.substr(0, n);
    bool negative = false;
    // The sign is removed before from_chars, which does not accept a leading plus, and applied
    // again at the end.
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow saturates; underflow reads as 0.
        const bool tiny = number.find_first_of("123456789") == std::string_view::npos ||
                          number.find("e-") != std::string_view::npos ||
                          number.find("E-") != std::string_view::npos;
        // The text counts as too small when it has no nonzero digit or a negative exponent; any
        // other out-of-range text counts as too large.
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

std::string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) {
        // value != value holds only for NaN.
        return value != value ? "NAN" : (value > 0 ? "INF" : "-INF");
    }
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    std::string text = ToChars(magnitude, decimals);
    // to_chars rounds an exact half to even; this text rounds it away from zero.
    const std::string oneMore = ToChars(magnitude, decimals + 1);
    // A final 5 at one more decimal can still come from a value just above or below the half, so
    // the exact expansion, with trailing zeros removed, must match it before rounding up.
    if (oneMore.back() == '5') {
        std::string exact = ToChars(magnitude, 1100);
        exact.erase(exact.find_last_not_of('0') + 1);
        if (exact == oneMore) {
            std::string truncated = oneMore.substr(0, oneMore.size() - 1);
            if (truncated.back() == '.') {
                truncated.pop_back();
            }
            // Example: 0.125 with two decimals gives "0.12" from to_chars and is exactly "0.125",
            // so "0.12" is raised to "0.13"; with no decimals, 2.5 loses its point and becomes
            // "3".
            text = IncrementLastDigit(truncated);
        }
    }
    // The minus sign is added only when a nonzero digit remains, so -0.001 prints as "0.00", not
    // "-0.00".
    if (negative && text.find_first_not_of("0.") != std::string::npos) {
        text.insert(0, 1, '-');
    }
    return text;
}

std::string TwoDecimalText(double value) {
    return FixedText(value, 2);
}

double MoneyToFloat(std::string_view text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text) {
        // Commas and spaces are dropped anywhere in the text, so "1, 234.5" reads as 1234.5.
        if (c != ',' && c != ' ') {
            cleaned += c;
        }
    }
    return ReadPlainDecimal(cleaned);
}

std::string MoneyText(double value) {
    std::string text = TwoDecimalText(value);
    // Commas are placed by the length of the digits; a minus sign stays in front of them.
    if (!text.empty() && text.front() == '-') {
        return "-" + MoneyCommas(text.substr(1));
    }
    return MoneyCommas(std::move(text));
}

std::string MoneyColumnText(double value) {
    std::string text = TwoDecimalText(value);
    int pad = 0;
    // Example: "0.00" gets 16 + 9 = 25 spaces, and "1234.56" gets 9 + 9 = 18 spaces before
    // "1,234.56". Texts longer than 10 characters get only the 9 spaces.
    switch (text.size()) {
    case 4:
        pad = 16;
        break;
    case 5:
        pad = 14;
        break;
    case 6:
        pad = 12;
        break;
    case 7:
        pad = 9;
        break;
    case 8:
        pad = 7;
        break;
    case 9:
        pad = 5;
        break;
    case 10:
        pad = 2;
        break;
    default:
        pad = 0;
        break;
    }
    // MoneyCommas leaves sizes 4 to 6 unchanged, and texts over 11 characters keep no commas.
    if (text.size() >= 4 && text.size() <= 11) {
        text = MoneyCommas(std::move(text));
    }
    return std::string(static_cast<std::size_t>(pad + 9), ' ') + text;
}

namespace {

// Commas are placed by the length of the digits.
std::string GroupIntDigits(std::string text) {
    // Up to ten digits are grouped; longer texts, such as the 19 digits of the extreme 64-bit
    // values, are returned unchanged.
    switch (text.size()) {
    case 4:
        return InsertCommas(std::move(text), {2});
    case 5:
        return InsertCommas(std::move(text), {3});
    case 6:
        return InsertCommas(std::move(text), {4});
    case 7:
        return InsertCommas(std::move(text), {2, 6});
    case 8:
        return InsertCommas(std::move(text), {3, 7});
    case 9:
        return InsertCommas(std::move(text), {4, 8});
    case 10:
        return InsertCommas(std::move(text), {2, 6, 10});
    default:
        return text;
    }
}

// The digits of a whole, finite, non-negative value.
std::string WholeDigits(long double magnitude) {
    // The largest long double has 4933 digits.
    std::array<char, 5000> buffer{};
    const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::fixed, 0);
    // A failed conversion gives "0".
    return res.ec == std::errc() ? std::string(buffer.data(), res.ptr) : std::string("0");
}

} // namespace

std::string IntText(std::int64_t value) {
    // A minus sign stays in front of the commas.
    const bool negative = value < 0;
    // Computing -(value + 1) + 1 gets the magnitude without negating the smallest int64 value,
    // which has no positive counterpart.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    const std::string text = GroupIntDigits(std::to_string(magnitude));
    return negative ? "-" + text : text;
}

std::string WholeNumberText(long double whole) {
    if (!std::isfinite(whole)) {
        return "0";
    }
    // Truncation goes toward zero, so -0.5 becomes -0, which is not below zero and prints as "0".
    const long double w = std::trunc(whole);
    return w < 0 ? "-" + WholeDigits(-w) : WholeDigits(w);
}

std::string GroupedWholeText(long double whole) {
    const std::string text = WholeNumberText(whole);
    // WholeNumberText always returns at least one digit, so text[0] exists.
    return text[0] == '-' ? "-" + GroupIntDigits(text.substr(1)) : GroupIntDigits(text);
}

std::string CurrencyIntText(std::string_view currencySymbol, std::int64_t value) {
    return std::string(currencySymbol) + IntText(value);
}

double RoundCents(double value) {
    // value × 100 is exact in extended precision, so rounding it half away from zero rounds the
    // exact amount as the two-decimal text does, and dividing the whole number of cents by 100
    // gives the double nearest to that text. Beyond 2^53 cents the text itself decides.
    static_assert(std::numeric_limits<long double>::digits >= 64);
    const long double cents = std::round(static_cast<long double>(value) * 100);
    if (std::fabs(cents) < 0x1p53L) {
        // A zero cent count returns plain 0.0, so a tiny negative amount does not become -0.0.
        return cents == 0 ? 0.0 : static_cast<double>(cents) / 100.0;
    }
    return ReadPlainDecimal(TwoDecimalText(value));
}

double RoundEven(double value) {
    // rint follows the current rounding mode; in the default round-to-nearest mode, halves go to
    // the even integer, so 2.5 gives 2 and 3.5 gives 4.
    return std::rint(value);
}
long double RoundEven(long double value) {
    return std::rint(value);
}

int CurrentMonth() {
    // Both read Today, so a source installed with SetTodaySource decides these values too.
    return Today().month;
}
int CurrentYear() {
    return Today().year;
}

} // namespace quenta
