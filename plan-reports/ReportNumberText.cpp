/*
 * Reads a table cell's money text as a signed 32-bit whole number.
 */
#include "plan-reports/ReportNumberText.h"

#include <charconv>
#include <string>

namespace quenta::reports {

std::int32_t MoneyToInt(std::string_view text) {
    std::string cleaned;
    for (char c : text) {
        if (c != ',' && c != ' ') {
            cleaned += c;
        }
    }
    const char* begin = cleaned.data();
    const char* end = begin + cleaned.size();
    if (begin != end && *begin == '+') {
        ++begin; // from_chars takes no plus sign
    }
    std::int32_t value = 0;
    const auto res = std::from_chars(begin, end, value);
    // For example, "+1,234.50" becomes "+1234.50", then reads as 1234, stopping at the point.
    return res.ec == std::errc() ? value : 0;
}

} // namespace quenta::reports
