/*
 * Prints the absolute value with std::to_chars at the picture's maximum decimals, then reshapes
 * the digits: it trims trailing zeros down to the minimum decimals, pads the integer part to the
 * minimum width, groups it in threes and wraps it in the picture's prefix and suffix. A minus sign
 * goes before the prefix, and only for a value that does not print as zero.
 */
#include "platform/chart/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform::chart {

QString FormatNumber(double value, const QString& picture) {
    const auto isDigitChar = [](QChar c) {
        return c == u'#' || c == u'0' || c == u',' || c == u'.';
    };
    // Only the first run of digit characters forms the pattern; any later digit character stays in
    // the suffix.
    qsizetype begin = 0;
    while (begin < picture.size() && !isDigitChar(picture[begin])) {
        ++begin;
    }
    qsizetype end = begin;
    while (end < picture.size() && isDigitChar(picture[end])) {
        ++end;
    }
    const QString prefix = picture.left(begin);
    const QString suffix = picture.mid(end);
    const QString digits = picture.mid(begin, end - begin);
    const qsizetype point = digits.indexOf(u'.');
    const QString intPart = point < 0 ? digits : digits.left(point);
    const QString fracPart = point < 0 ? QString() : digits.mid(point + 1);
    const bool thousands = intPart.contains(u',');
    const int minInt = static_cast<int>(intPart.count(u'0'));
    const int minFrac = static_cast<int>(fracPart.count(u'0'));
    const int maxFrac = static_cast<int>(fracPart.count(u'0') + fracPart.count(u'#'));

    if (!std::isfinite(value)) {
        return prefix + QStringLiteral("0") + suffix;
    }
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, maxFrac);
    std::string text(buf, res.ptr);
    std::string whole = text;
    std::string frac;
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        whole = text.substr(0, dot);
        frac = text.substr(dot + 1);
    }
    // For example, 2.5 with "0.0#" is first printed as "2.50" and then trimmed to "2.5".
    while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') {
        frac.pop_back();
    }
    // Tested after rounding, so -0.004 with "0.00" prints "0.00", not "-0.00".
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      frac.find_first_not_of('0') == std::string::npos;
    // A lone 0 is dropped so that "#.##" prints 0.5 as ".5"; with "0.##" the minimum integer width
    // puts it back as "0.5".
    if (whole == "0") {
        whole.clear();
    }
    while (static_cast<int>(whole.size()) < minInt) {
        whole.insert(whole.begin(), '0');
    }
    if (thousands) {
        std::string grouped;
        // A comma goes before each digit whose distance from the end is a multiple of three, so
        // 1234567 becomes 1,234,567.
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) {
                grouped += ',';
            }
            grouped += whole[i];
        }
        whole = grouped;
    }
    QString out = QString::fromStdString(whole);
    if (!frac.empty()) {
        out += u'.' + QString::fromStdString(frac);
    }
    const bool negative = value < 0 && !zero;
    return (negative ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

} // namespace platform::chart
