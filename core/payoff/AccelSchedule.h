#pragma once
#include "core/plan/PlanRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quenta {

// One month of the accelerated payoff: what each debt was paid and what it owes afterwards,
// in whole currency units, rows 0..debts-1 in table order.
struct MonthRecord {
    std::array<std::int64_t, kMaxCreditors> payment{};
    std::array<std::int64_t, kMaxCreditors> balance{};
};

// The accelerated payoff month by month, month 1 first, as a growable array. It stores only
// the rows in use, in 32 bits while every amount fits (64 bits from the first that does not),
// in blocks of whole months, so that a long plan never needs one huge block of memory nor a
// copy of it twice its size.
class AccelSchedule {
public:
    // Empties the schedule for a plan of `debts` rows, keeping its memory for the next run.
    void clear(int debts = 0);
    // Keeps at most this many months (0: no bound). A run that goes on longer empties the
    // schedule, gives its memory back and marks it too long.
    void setMonthLimit(std::int64_t months) { monthLimit_ = months; }
    std::int64_t monthLimit() const { return monthLimit_; }
    // The last run took more months than the limit; the schedule holds none of them.
    bool tooLong() const { return tooLong_; }
    // Still taking months (not too long).
    bool recording() const { return !tooLong_; }
    // Empties it and gives its memory back.
    void release();
    int debts() const { return debts_; }
    std::int64_t months() const { return months_; }
    bool empty() const { return months_ == 0; }
    // month is 1-based.
    MonthRecord operator[](std::int64_t month) const;
    void append(const std::int64_t* payments, const std::int64_t* balances);
    std::size_t memoryBytes() const;

private:
    // Cells of one month: the payments, then the balances.
    template <typename T>
    T* monthCells(std::vector<std::unique_ptr<T[]>>& blocks, std::int64_t month);
    template <typename T>
    const T* monthCells(const std::vector<std::unique_ptr<T[]>>& blocks, std::int64_t month) const;
    void widen();

    int debts_ = 0;
    std::int64_t months_ = 0;
    std::int64_t monthLimit_ = 0;
    bool tooLong_ = false;
    std::int64_t monthsPerBlock_ = 1;
    bool isWide_ = false;
    std::vector<std::unique_ptr<std::int32_t[]>> narrow_;
    std::vector<std::unique_ptr<std::int64_t[]>> wide_;
};

} // namespace quenta
