/*
 * Stores each month's payments and balances in fixed-size blocks of 32-bit cells, moving the whole
 * table to 64-bit blocks once an amount no longer fits. clear must set the row count before the
 * first append, because the block layout depends on it. Once the month limit is passed, append
 * empties the schedule and stops recording.
 */
#include "core/payoff/AccelSchedule.h"

#include <algorithm>
#include <limits>

namespace quenta {
namespace {

// Cells per block. With 30 debts a month takes 60 cells, so a block holds 65536 / 60 = 1092
// months; the max keeps at least one month per block.
constexpr std::int64_t kBlockCells = std::int64_t{1} << 16;

bool FitsNarrow(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

void AccelSchedule::clear(int debts) {
    // Narrow blocks are reused only while the row count, and with it the block layout, is
    // unchanged. Wide blocks are always dropped.
    if (debts != debts_) {
        narrow_.clear();
    }
    wide_.clear();
    debts_ = debts;
    months_ = 0;
    isWide_ = false;
    tooLong_ = false;
    monthsPerBlock_ = debts > 0 ? std::max<std::int64_t>(1, kBlockCells / (2 * debts)) : 1;
}

void AccelSchedule::release() {
    narrow_.clear();
    narrow_.shrink_to_fit();
    wide_.shrink_to_fit();
    clear(0);
}

std::size_t AccelSchedule::memoryBytes() const {
    const std::size_t cells = static_cast<std::size_t>(monthsPerBlock_ * 2 * debts_);
    return cells * (narrow_.size() * sizeof(std::int32_t) + wide_.size() * sizeof(std::int64_t));
}

template <typename T>
T* AccelSchedule::monthCells(std::vector<std::unique_ptr<T[]>>& blocks, std::int64_t month) {
    // month is 0-based. Months are written in order, so a block that does not exist yet is always
    // the next one and is created here.
    const std::size_t block = static_cast<std::size_t>(month / monthsPerBlock_);
    if (block == blocks.size()) {
        blocks.push_back(
            std::make_unique<T[]>(static_cast<std::size_t>(monthsPerBlock_ * 2 * debts_)));
    }
    return blocks[block].get() + (month % monthsPerBlock_) * 2 * debts_;
}

template <typename T>
const T* AccelSchedule::monthCells(const std::vector<std::unique_ptr<T[]>>& blocks,
                                   std::int64_t month) const {
    return blocks[static_cast<std::size_t>(month / monthsPerBlock_)].get() +
           (month % monthsPerBlock_) * 2 * debts_;
}

MonthRecord AccelSchedule::operator[](std::int64_t month) const {
    MonthRecord record;
    const int n = debts_;
    if (isWide_) {
        const std::int64_t* cells = monthCells(wide_, month - 1);
        std::copy_n(cells, n, record.payment.begin());
        std::copy_n(cells + n, n, record.balance.begin());
    } else {
        const std::int32_t* cells = monthCells(narrow_, month - 1);
        std::copy_n(cells, n, record.payment.begin());
        std::copy_n(cells + n, n, record.balance.begin());
    }
    return record;
}

void AccelSchedule::widen() {
    for (std::int64_t m = 0; m < months_; ++m) {
        const std::int32_t* from = monthCells(narrow_, m);
        std::copy_n(from, 2 * debts_, monthCells(wide_, m));
    }
    narrow_.clear();
    isWide_ = true;
}

void AccelSchedule::append(const std::int64_t* payments, const std::int64_t* balances) {
    if (tooLong_) {
        return;
    }
    if (monthLimit_ > 0 && months_ == monthLimit_) {
        const int debts = debts_;
        // release sets debts_ to 0, so the count is put back for debts() while the schedule stays
        // empty and marked too long.
        release();
        debts_ = debts;
        tooLong_ = true;
        return;
    }
    const int n = debts_;
    if (!isWide_) {
        std::int32_t* cells = monthCells(narrow_, months_);
        bool fits = true;
        for (int i = 0; i < n; ++i) {
            fits = fits && FitsNarrow(payments[i]) && FitsNarrow(balances[i]);
            // Values are stored truncated even when they do not fit. months_ is not advanced in
            // that case, so widen copies only the earlier months, and the wide write below fills
            // this month from the 64-bit inputs.
            cells[i] = static_cast<std::int32_t>(payments[i]);
            cells[n + i] = static_cast<std::int32_t>(balances[i]);
        }
        if (fits) {
            ++months_;
            return;
        }
        widen();
    }
    std::int64_t* cells = monthCells(wide_, months_);
    std::copy_n(payments, n, cells);
    std::copy_n(balances, n, cells + n);
    ++months_;
}

} // namespace quenta
