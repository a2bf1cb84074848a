#include "core/payoff/PledgeSearch.h"

#include "core/payoff/PayoffMath.h"
#include "core/plan/Real6.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace quenta {

double StoredPledge(double pledge) {
    return Real6ToDouble(DoubleToReal6(pledge));
}

namespace {

constexpr std::int64_t kEndless = std::numeric_limits<std::int64_t>::max();

struct SearchAborted {};

// Runs trial payoffs and remembers the month counts of whole pledges.
class TrialRunner {
public:
    TrialRunner(const PayoffInputs& in, const DebtSummary& summary, const NormPayoff& norm,
                std::int64_t monthLimit, const PledgeSearchObserver& observer,
                PledgeSearchResult& result)
        : in_(in), summary_(summary), norm_(norm), limit_(monthLimit), observer_(observer),
          result_(result) {}

    // The months of the accelerated plan with this pledge; kEndless when it takes longer than
    // the month limit or never ends. Throws SearchAborted when the observer asks to stop.
    std::int64_t months(double pledge) {
        const double stored = StoredPledge(pledge);
        const bool whole = stored == std::trunc(stored) && std::fabs(stored) < 1e15;
        if (whole) {
            if (const auto it = known_.find(static_cast<std::int64_t>(stored));
                it != known_.end()) {
                return it->second;
            }
        }
        PayoffInputs trial = in_;
        trial.pledge = stored;
        AccelOptions options;
        options.monthLimit = limit_;
        const AccelPayoff run = RunAccelPayoff(trial, summary_, norm_, options);
        ++result_.trials;
        result_.pledge = stored;
        const std::int64_t count = run.PastLimit || run.NeverEndingRow != kPlanEnds || run.Overflow
                                       ? kEndless
                                       : run.AccelMonths;
        if (whole) {
            known_[static_cast<std::int64_t>(stored)] = count;
        }
        if (observer_ && observer_({stored, &run})) {
            throw SearchAborted{};
        }
        return count;
    }

    void pump() {
        if (observer_ && observer_({in_.pledge, nullptr})) {
            throw SearchAborted{};
        }
    }

    // The smallest whole pledge whose plan takes at most `target` months, assuming that a
    // larger pledge never makes the plan longer.
    double smallestReaching(std::int64_t target, double upperGuess) {
        std::optional<std::int64_t> lo; // takes longer
        std::optional<std::int64_t> hi; // reaches the target
        for (const auto& [pledge, count] : known_) {
            if (count > target) {
                lo = pledge;
            } else if (!hi) {
                hi = pledge;
            }
        }
        if (!lo) {
            lo = -1;
        }
        if (!hi || *hi <= *lo) {
            hi.reset();
            double guess = std::max(std::ceil(upperGuess), static_cast<double>(*lo + 1));
            for (int doubling = 0; doubling < 60 && !hi; ++doubling) {
                if (months(guess) <= target) {
                    hi = static_cast<std::int64_t>(guess);
                } else {
                    lo = static_cast<std::int64_t>(guess);
                    guess = std::max(2 * guess, 1.0);
                }
            }
            if (!hi) {
                return StoredPledge(guess);
            }
        }
        while (*hi - *lo > 1) {
            const std::int64_t mid = *lo + (*hi - *lo) / 2;
            if (months(static_cast<double>(mid)) <= target) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        return static_cast<double>(*hi);
    }

private:
    const PayoffInputs& in_;
    const DebtSummary& summary_;
    const NormPayoff& norm_;
    std::int64_t limit_;
    const PledgeSearchObserver& observer_;
    PledgeSearchResult& result_;
    std::map<std::int64_t, std::int64_t> known_;
};

// The halving and stepping of the search; nullopt where they would never end.
std::optional<double> LockOntoTarget(TrialRunner& trials, std::int64_t target, double hi) {
    const std::int64_t beyond = target + 1; // the plan one month longer than the target
    double lo = 0.0;
    double mid = 0.0;
    std::int64_t m = trials.months(0.0);

    // Whole-number halving onto a pledge whose plan takes `beyond` months.
    while (m != beyond) {
        const double oldLo = lo;
        const double oldHi = hi;
        const double oldMid = mid;
        if (m < beyond) {
            hi = mid;
        } else {
            lo = mid;
        }
        mid = Store(std::trunc((static_cast<Ext>(hi) + lo) / 2));
        if (lo == oldLo && hi == oldHi && mid == oldMid) {
            return std::nullopt; // the same trial again, for ever
        }
        m = trials.months(mid);
    }

    // Fine halving.
    while (hi - lo > 9) {
        mid = Store((static_cast<Ext>(hi) + lo) / 2);
        m = trials.months(mid);
        if (m < beyond) {
            hi = mid;
        } else {
            lo = mid;
        }
    }

    mid = RoundWhole(hi > lo ? hi : lo);
    m = trials.months(mid);

    // Walk to a whole pledge taking `beyond` months; turning back means there is none.
    int direction = 0;
    while (m != beyond) {
        const int step = m < beyond ? -1 : 1;
        if (direction != 0 && step != direction) {
            return std::nullopt;
        }
        direction = step;
        mid += step;
        m = trials.months(mid);
    }

    // Up one unit at a time to the first pledge reaching the target.
    do {
        mid += 1;
        m = trials.months(mid);
        if (m < target) {
            return std::nullopt; // jumped past the target: it is never met exactly
        }
    } while (m != target);
    return mid;
}

} // namespace

PledgeSearchResult SearchForPledge(const PayoffInputs& in, int targetMonths,
                                   const DebtSummary& summary, const NormPayoff& norm,
                                   const PledgeSearchObserver& observer) {
    PledgeSearchResult result;
    result.pledge = StoredPledge(in.pledge);
    const std::int64_t target = targetMonths;
    // A target of one month takes the covering pledge as it is, in a full run.
    TrialRunner trials(in, summary, norm, target == 1 ? 0 : target + 1, observer, result);
    try {
        // The first month's interest at the plain monthly rate.
        double firstInterest = 0.0;
        for (int i = 0; i < in.count; ++i) {
            firstInterest = Store(static_cast<Ext>(firstInterest) +
                                  static_cast<Ext>(in.balance[i]) * in.apr[i] / 1200);
        }
        trials.pump();
        // The whole pledge that, with the regular payments, covers every debt and the first
        // month's interest.
        const double hi = Store(std::trunc(static_cast<Ext>(summary.TotalBalance) + firstInterest -
                                           static_cast<Ext>(summary.TotalPayments)) +
                                1);
        if (target == 1) {
            trials.months(hi);
            result.pledge = StoredPledge(hi);
            return result;
        }
        if (const auto found = LockOntoTarget(trials, target, hi)) {
            result.pledge = StoredPledge(*found);
        } else {
            result.fellBack = true;
            result.pledge = StoredPledge(trials.smallestReaching(target, hi));
        }
    } catch (const SearchAborted&) {
        result.aborted = true;
    }
    return result;
}

} // namespace quenta
