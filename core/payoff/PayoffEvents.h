#pragma once
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A plan's events as the payoff runs apply them: by plan month and row of the (sorted) plan
// record the run works on.
//
// Exact effects, month k of a run:
// - Rate change: from month k on the row's monthly rate is MonthlyRate(new APR), in both
//   payoffs. With `deferred`, the row keeps, in each payoff separately, the sum of what the new
//   rate would have charged in every month before k (the month's starting balance times the new
//   monthly rate, rounded to cents, month by month); a row still owing at the start of month k
//   has that sum added to its balance then, before the month's payment and interest are worked
//   out. The sum counts as interest of the month.
// - Pledge step (accelerated payoff only): the pledge of month k is max(0, pledge + the steps at
//   or before k); the first month of a deferred repayment plan still uses none.
// - Lump sum (accelerated payoff only): joins the pool with the pledge after pass 1; one naming
//   a row that still owes at the start of the month is added to that row's payment when pass 2
//   reaches it instead, and what the row does not need passes on with the pool.
namespace quenta {

struct RateStep {
    int row = 0;
    double rate = 0.0; // the monthly rate from this month on
};

struct DeferredCharge {
    int event = 0; // index into the plan's event list
    int row = 0;
    std::int64_t month = 0; // the month the sum is charged in (the promotional deadline)
    double rate = 0.0;      // the new monthly rate the sum is worked out with
};

struct EventMonth {
    std::int64_t month = 0;
    double poolLump = 0.0;                       // lump sums without a creditor
    std::vector<std::pair<int, double>> rowLump; // lump sums naming a row
    double pledgeStep = 0.0;                     // the steps of this month, added up
    std::vector<RateStep> rates;
};

struct PayoffEventPlan {
    std::vector<EventMonth> months; // by month, each month once
    std::vector<DeferredCharge> deferred;
    int count = 0; // the plan's events, those after its end included

    bool empty() const { return count == 0; }
    // The last month any event acts in (0 when none).
    std::int64_t lastMonth() const { return months.empty() ? 0 : months.back().month; }
    // The first event month after `month` (0 when none).
    std::int64_t nextMonthAfter(std::int64_t month) const;
    // Whether row `row` has a rate change in some month (the normal payoff's events).
    bool touchesRow(int row) const;
};

// The events of `plan`'s rows by name; an event whose creditor is not a single row of the
// plan, or whose month lies before the start, is left out (EventsFault tells of those).
std::shared_ptr<const PayoffEventPlan> CompilePayoffEvents(const PlanEvents& events,
                                                           const PlanRecord& plan);

// How a promotional rate with deferred interest fares in one payoff.
struct PromoOutcome {
    int event = 0; // index into the plan's event list
    int row = 0;
    std::int64_t deadline = 0;     // plan month the deferred interest is charged in
    std::int64_t clearedMonth = 0; // plan month the row is paid off in; -1: never
    double charged = 0.0;          // deferred interest added (0 when cleared in time)
    bool inTime() const { return clearedMonth >= 0 && clearedMonth < deadline; }
    // Months after the deadline's eve that the debt is paid off (0 in time; -1 never).
    std::int64_t monthsLate() const;
};

// "VisaGold: the promotional rate ends in Mar  2026; the accelerated payoff clears the debt in
// Aug  2026, 6 months late: $1,234.56 of deferred interest is charged." (or "..., in time.").
std::string PromoWarningText(const PromoOutcome& promo, const std::string& creditor, int startMonth,
                             int startYear, const std::string& currency, bool accelerated = true);

} // namespace quenta
