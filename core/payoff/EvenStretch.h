#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Months that move a figure by the same amount, taken at once.
//
// A month's step adds amounts that do not change during the stretch (the month's interest,
// the payment) to a figure, rounding each sum to the nearest. Inside one binade (between two
// powers of two) every value lies on the same grid, and rounding to the nearest, ties to even,
// treats two values alike when they differ by an even number of grid units. So when a step
// moves a value of each parity by the same amount, it moves every value of the binade by that
// amount, and k months give the figure plus k times that amount: exactly what k single months
// give, as long as every sum met stays inside the binade.
namespace quenta {

struct EvenStretch {
    double step = 0.0;       // what each month adds (negative: takes off)
    std::int64_t months = 0; // 0 when there is no such stretch

    // The figure `months` steps after `from` (exact: it stays on the binade's grid).
    double after(double from, std::int64_t months) const {
        return from + static_cast<double>(months) * step;
    }
};

// The stretch that starts at `figure`, where `next(x)` is the figure a month after x and every
// sum formed on the way from x to next(x) lies within `reach` of x. At most `most` months.
template <typename Next>
EvenStretch EvenStretchFrom(double figure, double reach, std::int64_t most, Next next) {
    if (!(figure > 0) || !std::isnormal(figure) || !(reach >= 0) || most < 2) {
        return {};
    }
    int exponent = 0;
    std::frexp(figure, &exponent);
    const double low = std::ldexp(1.0, exponent - 1);
    const double high = std::ldexp(1.0, exponent);
    const double unit = std::ldexp(1.0, exponent - 1 - std::numeric_limits<double>::digits + 1);

    const double step = next(figure) - figure;
    if (!(step != 0) || !(std::fabs(step) < figure / 2)) {
        return {};
    }
    reach = std::max(reach, std::fabs(step)) + 2 * unit;
    // Months from `figure` whose sums all stay inside the binade.
    if (!(figure - reach >= low && figure + reach < high)) {
        return {};
    }
    const double room = step < 0 ? (figure - reach) - low : high - (figure + reach);
    const double fits = std::floor(room / std::fabs(step));
    if (fits < 2) {
        return {};
    }
    // The value a month on has the other parity when the step is an odd number of units:
    // both parities must move alike.
    const double second = figure + step;
    if (next(second) - second != step) {
        return {};
    }
    const double months = std::min(fits, static_cast<double>(most));
    return {step, static_cast<std::int64_t>(months)};
}

} // namespace quenta
