#pragma once
#include "PlanRecord.h"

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
// in blocks so that a long plan never needs one huge block or a copy twice its size.
class AccelSchedule {
public:
    // Empties the schedule for a plan of `debts` rows, keeping its memory for the next run.
    void clear(int debts = 0);
    // Empties it and gives its memory back.
    void release();
    int debts() const { return debts_; }
    std::int64_t months() const { return months_; }
    bool empty() const { return months_ == 0; }
    // month is 1-based.
    MonthRecord operator[](std::int64_t month) const;
    void append(const std::int64_t* payments, const std::int64_t* balances);
    std::size_t memoryBytes() const { return narrow_.memoryBytes() + wide_.memoryBytes(); }

private:
    template <typename T> class Blocks {
    public:
        static constexpr std::size_t kBlock = std::size_t{1} << 16;
        void push(T value) {
            if (size_ == blocks_.size() * kBlock) {
                blocks_.push_back(std::make_unique<T[]>(kBlock));
            }
            blocks_[size_ / kBlock][size_ % kBlock] = value;
            ++size_;
        }
        T at(std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
        std::size_t size() const { return size_; }
        void clear() { size_ = 0; }
        void release() {
            blocks_.clear();
            blocks_.shrink_to_fit();
            size_ = 0;
        }
        std::size_t memoryBytes() const { return blocks_.size() * kBlock * sizeof(T); }

    private:
        std::vector<std::unique_ptr<T[]>> blocks_;
        std::size_t size_ = 0;
    };

    void widen();

    int debts_ = 0;
    std::int64_t months_ = 0;
    bool isWide_ = false;
    // Per month: the payments, then the balances.
    Blocks<std::int32_t> narrow_;
    Blocks<std::int64_t> wide_;
};

} // namespace quenta
