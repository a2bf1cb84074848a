#pragma once
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Follow-up visits: a review records the actual balances of a client's creditors in one month,
// compares them with the plan as it stood, and re-plans from them.
//
// Rules:
// - The review month is a calendar month at or after the plan's start month; plan month m of it
//   is (year - start year) * 12 + (month - start month) + 1.
// - One actual balance per creditor (rows 0..count-1 of the plan record as it stood before the
//   review, the main screen's order): what is owed after that month's payment, in cents, from
//   0 (paid off) to kLargestActualBalance.
// - The note holds at most kLongestReviewNote characters, each one Windows-1252 can hold.
// - A plan keeps at most kMaxReviews reviews, oldest first; each keeps the plan record and the
//   events as they stood before it, so that its comparison can always be worked out again.
//
// The comparison (CompareReview) is worked out on the plan as the debt reduction screen and
// `tavixcli payoff --schedule` see it: the main screen's round trip, the sort of the plan's
// strategy, the accelerated payoff with the plan's pledge and events.
// - Planned balance of a creditor: the accelerated schedule's whole-unit balance after plan
//   month m (0 after the plan's last month).
// - P = the planned balances added up, A = the actual ones; money ahead = P - A (negative:
//   behind).
// - Months ahead = j - m, where P(k) is the planned total after plan month k and j the first
//   plan month with P(j) <= A (the last month's total is 0, so one exists). When A > P(1), j = 1
//   and the figure is a bound: the client is at least that far behind.
// - The new debt-free month: the accelerated payoff of the re-based plan (RebasePlan).
//
// Re-plan (RebasePlan): every creditor's balance becomes its actual one; creditors at 0 are
// dropped; the start month becomes the month after the review month; payments, minimum
// payments, the pledge, the strategy and the client stay. Events after the review month stay
// (those naming a dropped creditor: a lump sum then goes to the pool, a rate change is left
// out); events at or before it stay only in the review's copy, their effect kept where it
// lasts:
// - pledge steps at or before the review month are added into the pledge (at least 0), so that
//   a raise already made stays made;
// - the last rate change of a creditor at or before the review month becomes its APR;
// - a promotional rate with deferred interest whose deadline lies after the review month keeps
//   its deadline; the re-based plan sums the promotional interest from its own start month on
//   (the months before the review are not known to it any more).
// The repayment plan becomes "immediate": the pledge already runs when the re-based plan
// starts.
namespace quenta {

inline constexpr int kMaxReviews = 120;
inline constexpr std::size_t kLongestReviewNote = 500;
inline constexpr double kLargestActualBalance = 999999999.99;

struct Review {
    int year = 2000;
    int month = 1;
    std::vector<double> actual; // per row of `plan`
    std::string note;           // UTF-8
    PlanRecord plan;            // the plan record as it stood before the review
    PlanEvents events;          // the plan's events as they stood before the review

    bool operator==(const Review& other) const {
        return year == other.year && month == other.month && actual == other.actual &&
               note == other.note && plan.bytes() == other.plan.bytes() && events == other.events;
    }
};
using Reviews = std::vector<Review>;

// Why the review cannot be part of a plan, or nullopt when it can: the month before the start
// of its plan, a balance count other than the plan's creditors, a balance out of range or not
// in cents, a note too long or holding characters Windows-1252 cannot hold, or events of its
// plan the plan cannot take.
std::optional<std::string> ReviewFault(const Review& review);

// One creditor of the comparison, in the row order of the plan before the review.
struct ReviewLine {
    int row = 0;
    std::string name;
    std::int64_t planned = 0; // whole units
    double actual = 0.0;
    double difference = 0.0; // planned - actual: more than 0 when less is owed than planned
};

struct ReviewComparison {
    int year = 2000;
    int month = 1;
    std::int64_t planMonth = 1; // m
    std::vector<ReviewLine> lines;
    std::int64_t plannedTotal = 0; // P
    double actualTotal = 0.0;      // A
    double moneyAhead = 0.0;       // P - A
    std::int64_t monthsAhead = 0;  // j - m
    bool atLeast = false;          // A > P(1): behind by at least -monthsAhead months
    // The planned total balance at the start (index 0) and after every plan month (index k),
    // up to the plan's last month (0).
    std::vector<std::int64_t> plannedTotals;
    // The re-based plan's accelerated payoff: its months and the calendar month of its last
    // payment (the month of the review when nothing is owed any more); none when it never ends
    // or cannot be computed.
    std::optional<std::int64_t> newMonths;
    int newYear = 0;
    int newMonth = 0;
    // The plan's start month (of the plan before the review).
    int startYear = 2000;
    int startMonth = 1;
};

// The comparison of a review with its plan. Throws std::runtime_error with the message to show
// when the review is faulty (ReviewFault) or the plan's accelerated payoff cannot be worked out
// (a debt never paid off, a figure too large, a plan longer than the schedule keeps).
ReviewComparison CompareReview(const Review& review, const std::string& currency = "$");

// The plan after a re-plan from the review's balances (see above).
struct RebasedPlan {
    PlanRecord record;
    PlanEvents events;
    std::vector<std::string> dropped; // the creditors paid off, in row order
};
RebasedPlan RebasePlan(const Review& review);

// The creditors a re-plan drops (actual balance 0), in row order.
std::vector<std::string> PaidOffCreditors(const Review& review);

// The first month after (year, month).
std::pair<int, int> NextMonth(int year, int month);
// Calendar months counted from year 0: 12 * year + month - 1.
inline std::int64_t MonthIndex(int year, int month) {
    return static_cast<std::int64_t>(year) * 12 + month - 1;
}

// The comparison in words: "2 months ahead of the plan, $1,340 less owed than planned", "at
// least 3 months behind the plan, $200.50 more owed than planned", "on schedule with the plan,
// as much owed as planned".
std::string AheadBehindText(const ReviewComparison& comparison, const std::string& currency);
// "2 months ahead", "at least 3 months behind", "on schedule": the short form for lists.
std::string MonthsAheadText(const ReviewComparison& comparison);
// A signed amount with its currency: "$1,340", "-$200.50" (cents only when there are any).
std::string SignedMoneyText(double value, const std::string& currency);
// "Jan  2027" for the month of a review.
std::string ReviewMonthLabel(int year, int month);

} // namespace quenta

namespace quenta {

struct Globals;

// A review of the plan the main screen holds (its table stored into a copy of its record, its
// events), in this month; no balances yet.
Review StartReview(const Globals& g, int year, int month);
// The review with every actual balance set to its planned one (CompareReview's figures).
Review PrefilledReview(const Globals& g, int year, int month, const std::string& currency = "$");

// Why the review cannot be recorded with a re-plan, or nullopt: it is faulty, the plan holds
// kMaxReviews reviews already, nothing is owed any more, or the re-based plan would start in a
// year the main screen does not list (after this year + 5).
std::optional<std::string> RecordFault(const Globals& g, const Review& review);
// Re-plans the main screen's plan from the review (RebasePlan) and adds the review to its
// history; marks the plan modified. The caller checks RecordFault first (and asks before the
// paid-off creditors are dropped).
void RecordReview(Globals& g, const Review& review);

} // namespace quenta
