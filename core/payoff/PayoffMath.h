#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// The arithmetic of the payoff runs: each expression is evaluated in extended precision and
// its result stored in a double; Round is to the nearest whole number with ties to even
// (std::rint in the default rounding mode).
namespace quenta {

using Ext = long double;

inline double Store(Ext value) {
    return static_cast<double>(value);
}

// Round(x × 100) / 100.
inline double Cents(Ext value) {
    return static_cast<double>(std::rint(value * 100) / 100);
}

inline double RoundWhole(Ext value) {
    return static_cast<double>(std::rint(value));
}

// A whole number as a 64-bit amount, saturating beyond the range; NaN gives 0.
inline std::int64_t UnitsOf(double whole) {
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (whole >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (whole <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return whole == whole ? static_cast<std::int64_t>(whole) : 0;
}

// Round to whole currency units as a 64-bit amount. Values beyond the 64-bit range (only
// possible with damaged plan files) saturate instead of overflowing; NaN gives 0.
inline std::int64_t WholeUnits(Ext value) {
    constexpr Ext kLimit = 9223372036854775807.0L; // 2^63, exactly representable
    const Ext whole = std::rint(value);
    if (whole >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (whole <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    if (whole != whole) {
        return 0;
    }
    return static_cast<std::int64_t>(whole);
}

// Trunc (toward zero) as a 64-bit amount, saturating like WholeUnits.
inline std::int64_t TruncUnits(Ext value) {
    return WholeUnits(std::trunc(value));
}

// Money totals add and multiply without wrapping around.
inline std::int64_t AddMoney(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

inline std::int64_t SubMoney(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return difference;
}

inline std::int64_t MulMoney(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return product;
}

} // namespace quenta
