/*
 * Stores the accelerated payoff as one flat sequence per width, each month holding debts_ payments
 * followed by debts_ balances. append writes 32-bit values until one leaves that range; widen then
 * moves everything to 64-bit blocks, and all later months stay wide.
 */
#include "AccelSchedule.h"

#include <limits>

namespace quenta {

// Only the narrow blocks are kept for reuse; the wide ones are freed.
void AccelSchedule::clear(int debts) {
    debts_ = debts;
    months_ = 0;
    isWide_ = false;
    narrow_.clear();
    wide_.release();
}

void AccelSchedule::release() {
    clear(0);
    narrow_.release();
}

MonthRecord AccelSchedule::operator[](std::int64_t month) const {
    MonthRecord record;
    const std::size_t n = static_cast<std::size_t>(debts_);
    // For 3 debts, month 2 starts at index 6, with payments at 6..8 and balances at 9..11; month
    // must be 1..months().
    const std::size_t first = static_cast<std::size_t>(month - 1) * 2 * n;
    for (std::size_t i = 0; i < n; ++i) {
        record.payment[i] = isWide_ ? wide_.at(first + i) : narrow_.at(first + i);
        record.balance[i] = isWide_ ? wide_.at(first + n + i) : narrow_.at(first + n + i);
    }
    return record;
}

void AccelSchedule::widen() {
    for (std::size_t i = 0; i < narrow_.size(); ++i) {
        wide_.push(narrow_.at(i));
    }
    narrow_.release();
    isWide_ = true;
}

void AccelSchedule::append(const std::int64_t* payments, const std::int64_t* balances) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const int n = debts_;
    if (!isWide_) {
        // The whole month is checked before anything is written, so a month is never split between
        // widths.
        for (int i = 0; i < n; ++i) {
            if (payments[i] < kLow || payments[i] > kHigh || balances[i] < kLow ||
                balances[i] > kHigh) {
                widen();
                break;
            }
        }
    }
    for (const std::int64_t* values : {payments, balances}) {
        for (int i = 0; i < n; ++i) {
            if (isWide_) {
                wide_.push(values[i]);
            } else {
                narrow_.push(static_cast<std::int32_t>(values[i]));
            }
        }
    }
    ++months_;
}

} // namespace quenta
