#pragma once
#include "core/payoff/PayoffEngine.h"

#include <cstdint>
#include <functional>

namespace quenta {

// Told after the first-month interest has been summed (result null) and after every trial run;
// returns true to stop the search at once.
struct PledgeTrial {
    double pledge = 0.0;
    const AccelPayoff* result = nullptr;
};
using PledgeSearchObserver = std::function<bool(const PledgeTrial&)>;

struct PledgeSearchResult {
    double pledge = 0.0; // as the plan record stores it
    bool aborted = false;
    // The halving procedure could not settle (no whole pledge gives exactly T or T + 1
    // months); the pledge is then the smallest whole one whose plan takes at most T months.
    bool fellBack = false;
    int trials = 0;
};

// The pledge for a debt-free date `targetMonths` months out: a whole-number halving onto a
// pledge whose plan takes one month longer than the target, then one currency unit at a time
// up to the first pledge that reaches the target. Trial runs stop as soon as they are known
// to take longer than the target; the caller runs the final pledge in full.
PledgeSearchResult SearchForPledge(const PayoffInputs& in, int targetMonths,
                                   const DebtSummary& summary, const NormPayoff& norm,
                                   const PledgeSearchObserver& observer = {});

// The pledge a plan record would hold after storing `pledge` (6-byte reals keep 40 bits).
double StoredPledge(double pledge);

} // namespace quenta
