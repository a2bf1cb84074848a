#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

// The pieces that prove a month-by-month run never ends, shared by the payoff engine and the
// debt analysis.
namespace quenta {

// The most balances one guarded state holds (one per creditor row).
inline constexpr int kMaxGuardedBalances = 30;

// Progress is measured over windows of this many months (some 350,000 years; six times the
// longest plan with interest that the creditor dialog accepts). A balance that falls by less
// than a hundred-millionth of itself a month on average over a window would need more than a
// hundred million months to be paid off: it only creeps by binary residues (a payment equal
// to the interest to the cent) or hovers (a damaged plan file), and never ends. Amounts the
// dialog accepts always do better: at 0 % its smallest payment, 15, is 1.5e-8 of its largest
// balance.
inline constexpr std::int64_t kProgressWindow = std::int64_t{1} << 22;

// The least a balance of `owed` must fall in a month, on average over a window, to count as
// making progress.
inline double LeastMonthlyProgress(double owed) {
    return std::max(1e-6, owed * 1e-8);
}

class ProgressWindow {
public:
    void start(double owed) {
        checkpoint_ = owed;
        months_ = 0;
    }
    // Counts a month; at the end of a window, false when what is owed (`owed()`, asked for
    // only then) fell too little across it.
    template <typename Owed> bool progressing(Owed owed) {
        if (++months_ < kProgressWindow) {
            return true;
        }
        const double now = owed();
        const double least =
            static_cast<double>(kProgressWindow) * LeastMonthlyProgress(checkpoint_);
        const bool enough = checkpoint_ - now >= least;
        start(now);
        return enough;
    }

private:
    double checkpoint_ = 0.0;
    std::int64_t months_ = 0;
};

// Finds a state seen before (Brent's method) in a run where each month's state follows from
// the one before alone: such a run repeats for ever.
class CycleFinder {
public:
    void start(const double* state, int n) {
        n_ = std::clamp(n, 0, kMaxGuardedBalances);
        std::copy_n(state, n_, saved_.begin());
        power_ = 1;
        steps_ = 0;
    }
    bool seenAgain(const double* state) {
        ++steps_;
        if (std::equal(state, state + n_, saved_.begin())) {
            return true;
        }
        if (steps_ == power_) {
            std::copy_n(state, n_, saved_.begin());
            power_ *= 2;
            steps_ = 0;
        }
        return false;
    }

private:
    int n_ = 0;
    std::array<double, kMaxGuardedBalances> saved_{};
    std::int64_t power_ = 1;
    std::int64_t steps_ = 0;
};

// One balance whose next month follows from this month's alone: never ends when it is seen
// again or stops making progress.
class BalanceGuard {
public:
    void start(double balance) {
        window_.start(balance);
        cycle_.start(&balance, 1);
    }
    bool endless(double balance) {
        return !window_.progressing([balance] { return balance; }) || cycle_.seenAgain(&balance);
    }

private:
    ProgressWindow window_;
    CycleFinder cycle_;
};

} // namespace quenta
