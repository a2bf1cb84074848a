/*
 * Checks and evaluates a follow-up review: a snapshot of the plan record and its events, paired
 * with the balances actually owed in a given month. CompareReview rebuilds the planner state from
 * the snapshot, runs the debt reduction schedule, maps its sorted rows back to the snapshot's rows
 * and measures how many months the actual total is ahead or behind. RebasePlan builds the plan
 * that continues from the month after the review with paid-off debts dropped. StartReview and
 * PrefilledReview create reviews from the live state, and RecordFault then RecordReview store one
 * and swap the re-based plan into Globals.
 */
#include "core/review/Review.h"

#include "core/payoff/ReductionModel.h"
#include "core/plan/MoneyText.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/PlanState.h"
#include "core/plan/Real6.h"
#include "core/plan/Win1252.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quenta {
namespace {

int Rows(const PlanRecord& plan) {
    return std::clamp(plan.count(), 0, kMaxCreditors);
}

bool WholeCents(double value) {
    // The tolerance absorbs binary error: 12.34 passes though not exact in binary, while 12.345
    // gives 1234.5 cents and fails.
    const double cents = value * 100.0;
    return std::fabs(cents - std::rint(cents)) < 1e-6;
}

// The planner's state for a plan record and its events, as Open leaves it.
Globals StateOf(const PlanRecord& plan, const PlanEvents& events) {
    Globals g;
    g.PlanBuffer = plan;
    g.Events = events;
    LoadTableFromRecord(g);
    // Clamped here because LoadTableFromRecord copies the count as stored.
    g.CreditorCount = std::clamp(g.CreditorCount, 0, kMaxCreditors);
    return g;
}

// The row of the unsorted plan that each row of the sorted plan came from. The sorts never look
// at names: the same round trip on rows named by their number gives the order.
std::vector<int> SortedRowOrigins(const Globals& g) {
    // Works on a copy so g keeps its names and order; the names "0" to "29" fit the 12-character
    // name slot.
    Globals tagged = g;
    for (int i = 0; i < tagged.CreditorCount; ++i) {
        tagged.Creditors.CreditorName[static_cast<std::size_t>(i)] = std::to_string(i);
    }
    PrepareSortedPlan(tagged);
    std::vector<int> origins;
    for (int i = 0; i < tagged.CreditorCount; ++i) {
        // After sorting, each position's name is its original row number: if original row 2 sorts
        // first, origins[0] is 2.
        origins.push_back(std::stoi(tagged.Creditors.CreditorName[static_cast<std::size_t>(i)]));
    }
    return origins;
}

std::int64_t PlanMonthOfReview(const Review& review) {
    return PlanMonthOf(review.year, review.month, review.plan.startMonth(),
                       review.plan.startYear());
}

std::string GroupedAmount(double value) {
    // The sign is dropped, and callers add it themselves. Whole amounts print without cents:
    // 1500.00 goes to IntText(1500), 12.5 to MoneyText(12.5).
    const double cents = std::rint(std::fabs(value) * 100.0);
    if (std::fmod(cents, 100.0) == 0.0) {
        return IntText(static_cast<std::int64_t>(cents / 100.0));
    }
    return MoneyText(cents / 100.0);
}

} // namespace

std::pair<int, int> NextMonth(int year, int month) {
    return month >= 12 ? std::pair{year + 1, 1} : std::pair{year, month + 1};
}

std::string ReviewMonthLabel(int year, int month) {
    return MonthLabel(1, month, year);
}

std::optional<std::string> ReviewFault(const Review& review) {
    const std::string monthText = EventMonthText(review.year, review.month);
    // Checks run in this order and only the first failure is reported; the calendar check comes
    // first so the plan-month arithmetic below sees a valid month.
    if (review.month < 1 || review.month > 12 || review.year < kFirstEventYear ||
        review.year > kLastEventYear) {
        return "The review month is not a calendar month.";
    }
    // Plan month 1 is the plan's start month, so anything lower lies before the plan.
    if (PlanMonthOfReview(review) < 1) {
        return "The review month " + monthText + " lies before the plan's start month " +
               EventMonthText(review.plan.startYear(), review.plan.startMonth()) + ".";
    }
    const int rows = Rows(review.plan);
    if (rows == 0) {
        return "The plan of the review " + monthText + " has no creditors.";
    }
    if (review.actual.size() != static_cast<std::size_t>(rows)) {
        return "The review " + monthText + " has " + std::to_string(review.actual.size()) +
               " balances for " + std::to_string(rows) + " creditors.";
    }
    for (int i = 0; i < rows; ++i) {
        const double a = review.actual[static_cast<std::size_t>(i)];
        // Written as negated comparisons so NaN fails them and is rejected.
        if (!(a >= 0) || !(a <= kLargestActualBalance) || !WholeCents(a)) {
            return "The actual balance of " + review.plan.name(i) + " in the review " + monthText +
                   " must be from 0 to 999,999,999.99, in cents.";
        }
    }
    if (Utf8Length(review.note) > kLongestReviewNote) {
        return "The note of the review " + monthText + " is longer than " +
               std::to_string(kLongestReviewNote) + " characters.";
    }
    for (char32_t c : Utf8ToCodePoints(review.note)) {
        if (!IsWin1252Representable(c) || (c < 0x20 && c != U'\n' && c != U'\t')) {
            return "The note of the review " + monthText +
                   " holds a character that cannot be printed.";
        }
    }
    if (auto fault = EventsFault(review.events, review.plan)) {
        return "The plan of the review " + monthText + ": " + *fault;
    }
    return std::nullopt;
}

std::vector<std::string> PaidOffCreditors(const Review& review) {
    std::vector<std::string> names;
    // Stops at the shorter of the row count and the balance list, so it also runs on a review that
    // ReviewFault would reject.
    for (int i = 0; i < Rows(review.plan) && static_cast<std::size_t>(i) < review.actual.size();
         ++i) {
        // Only an exact zero counts as paid off; 0.01 still owes.
        if (review.actual[static_cast<std::size_t>(i)] == 0.0) {
            names.push_back(review.plan.name(i));
        }
    }
    return names;
}

RebasedPlan RebasePlan(const Review& review) {
    RebasedPlan out;
    const PlanRecord& before = review.plan;
    const int rows = Rows(before);
    // Events in plan months up to and including m have happened; later ones are still to come.
    const std::int64_t m = PlanMonthOfReview(review);

    // The effect of the events up to the review month that lasts: the pledge steps, and the
    // last rate of each creditor.
    double pledge = Real6ToDouble(before.pledge());
    std::vector<std::optional<double>> apr(static_cast<std::size_t>(rows));
    PlanEvents listed = review.events;
    // Sorted into listed order so that, for a creditor with several rate changes, the last one
    // applied wins.
    SortEvents(listed);
    for (const PlanEvent& e : listed) {
        if (PlanMonthOf(e, before) > m) {
            continue;
        }
        if (e.kind == PlanEventKind::PledgeStep) {
            pledge += e.amount;
        } else if (e.kind == PlanEventKind::RateChange) {
            for (int i = 0; i < rows; ++i) {
                // Matched by name, so every row with that name takes the rate.
                if (before.name(i) == e.creditor) {
                    apr[static_cast<std::size_t>(i)] = e.apr;
                }
            }
        }
    }

    // The rows that still owe, in their order; the rest is cleared as a new plan's rows are.
    PlanRecord record = before;
    int kept = 0;
    for (int i = 0; i < rows; ++i) {
        // One balance per row is needed here, which ReviewFault checks.
        const double actual = review.actual[static_cast<std::size_t>(i)];
        if (actual == 0.0) {
            out.dropped.push_back(before.name(i));
            continue;
        }
        // Kept rows move up to close the gaps in their old order: with row 1 paid off, row 2
        // becomes row 1.
        record.setName(kept, before.name(i));
        record.setApr(kept, apr[static_cast<std::size_t>(i)]
                                ? DoubleToReal6(*apr[static_cast<std::size_t>(i)])
                                : before.apr(i));
        record.setBalance(kept, DoubleToReal6(actual));
        record.setPayment(kept, before.payment(i));
        record.setMinPayment(kept, before.minPayment(i));
        record.setPayRatio(kept, before.payRatio(i));
        record.setKind(kept, before.kind(i));
        ++kept;
    }
    // Cleared as InitPlanRecord clears unused rows, so nothing of the dropped rows remains past
    // the new count.
    for (int i = kept; i < kMaxCreditors; ++i) {
        record.setBlankName(i);
        for (auto set : {&PlanRecord::setApr, &PlanRecord::setBalance, &PlanRecord::setPayment,
                         &PlanRecord::setMinPayment, &PlanRecord::setPayRatio}) {
            (record.*set)(i, DoubleToReal6(0.0));
        }
        record.setKind(i, 0);
    }
    record.setCount(kept);
    const auto [year, month] = NextMonth(review.year, review.month);
    record.setStartYear(year);
    record.setStartMonth(static_cast<std::uint8_t>(month));
    // Pledge steps can add up below zero, so the pledge is floored at 0.
    record.setPledge(DoubleToReal6(std::max(0.0, pledge)));
    record.setRepayPlan(static_cast<std::uint8_t>(RepaymentPlan::Immediate));

    for (PlanEvent e : listed) {
        if (PlanMonthOf(e, before) <= m) {
            continue;
        }
        // Needs the name among the dropped rows and CreditorsNamed on the new record to give 0; a
        // kept row of the same name keeps the event as it is.
        const bool droppedCreditor =
            !e.creditor.empty() &&
            std::find(out.dropped.begin(), out.dropped.end(), e.creditor) != out.dropped.end() &&
            CreditorsNamed(record, e.creditor) == 0;
        if (droppedCreditor) {
            if (e.kind != PlanEventKind::LumpSum) {
                continue; // a rate of a debt that is gone
            }
            e.creditor.clear(); // a paid-off creditor's lump sum goes to the pool
        }
        out.events.push_back(e);
    }
    out.record = record;
    return out;
}

ReviewComparison CompareReview(const Review& review, const std::string& currency) {
    if (auto fault = ReviewFault(review)) {
        throw std::runtime_error(*fault);
    }
    ReviewComparison c;
    c.year = review.year;
    c.month = review.month;
    c.planMonth = PlanMonthOfReview(review);
    c.startYear = review.plan.startYear();
    c.startMonth = review.plan.startMonth();

    // The plan as the debt reduction screen sees it.
    Globals g = StateOf(review.plan, review.events);
    // Taken before PrepareSortedPlan changes g, since it needs the unsorted state.
    const std::vector<int> origins = SortedRowOrigins(g);
    PrepareSortedPlan(g);
    ReductionModel model(g.PlanBuffer, currency, g.Events);
    model.keepSchedule(true);
    model.setUp();
    if (auto refusal = model.refusal()) {
        throw std::runtime_error(*refusal);
    }
    if (model.scheduleTooLong()) {
        throw std::runtime_error(ScheduleTooLongText(model.accel().AccelMonths));
    }
    const AccelSchedule& schedule = model.schedule();
    const std::int64_t months = schedule.months();

    const int rows = Rows(review.plan);
    std::vector<std::int64_t> planned(static_cast<std::size_t>(rows), 0);
    // Past the schedule's last month the planned balances stay 0.
    if (c.planMonth <= months) {
        const MonthRecord at = schedule[c.planMonth];
        // Schedule row i is sorted row i, so origins places its balance at the review's row.
        for (int i = 0; i < static_cast<int>(origins.size()) && i < schedule.debts(); ++i) {
            planned[static_cast<std::size_t>(origins[static_cast<std::size_t>(i)])] =
                at.balance[static_cast<std::size_t>(i)];
        }
    }
    for (int i = 0; i < rows; ++i) {
        ReviewLine line;
        line.row = i;
        line.name = review.plan.name(i);
        line.planned = planned[static_cast<std::size_t>(i)];
        line.actual = review.actual[static_cast<std::size_t>(i)];
        // A positive difference means less is owed than planned.
        line.difference = RoundCents(static_cast<double>(line.planned) - line.actual);
        c.plannedTotal += line.planned;
        c.actualTotal += line.actual;
        c.lines.push_back(line);
    }
    c.actualTotal = RoundCents(c.actualTotal);
    c.moneyAhead = RoundCents(static_cast<double>(c.plannedTotal) - c.actualTotal);

    // P(0): what the sorted plan owes at the start, as the debt summary adds it up.
    c.plannedTotals.push_back(model.summary().TotalBalance);
    for (std::int64_t k = 1; k <= months; ++k) {
        const MonthRecord r = schedule[k];
        std::int64_t total = 0;
        for (int i = 0; i < schedule.debts(); ++i) {
            total += r.balance[static_cast<std::size_t>(i)];
        }
        c.plannedTotals.push_back(total);
    }
    if (c.plannedTotals.size() == 1) {
        c.plannedTotals.push_back(0); // a plan owing nothing is done after its first month
    }
    const auto total = [&](std::int64_t k) {
        return k < static_cast<std::int64_t>(c.plannedTotals.size())
                   ? c.plannedTotals[static_cast<std::size_t>(k)]
                   : 0;
    };
    // j becomes the first plan month whose planned total is at or below the actual total: with
    // plan month 6 and the actual total first reached at month 8, monthsAhead is 8 - 6 = 2. The
    // loop ends because total() is 0 past the schedule and actualTotal is not negative.
    std::int64_t j = 1;
    // Owing more than planned after month 1 puts the review behind the whole schedule; j stays 1,
    // so monthsAhead = 1 - planMonth is only a bound.
    if (c.actualTotal > static_cast<double>(total(1))) {
        c.atLeast = true;
    } else {
        while (static_cast<double>(total(j)) > c.actualTotal) {
            ++j;
        }
    }
    c.monthsAhead = j - c.planMonth;

    // The re-based plan's accelerated payoff, as its debt reduction screen will show it.
    const RebasedPlan rebased = RebasePlan(review);
    // Every debt paid off: no schedule to run, and the plan ends in the review month.
    if (Rows(rebased.record) == 0) {
        c.newMonths = 0;
        c.newYear = review.year;
        c.newMonth = review.month;
        return c;
    }
    Globals next = StateOf(rebased.record, rebased.events);
    PrepareSortedPlan(next);
    ReductionModel after(next.PlanBuffer, currency, next.Events);
    after.keepSchedule(false);
    after.setUp();
    // When the re-based plan is refused, newMonths, newYear and newMonth are not set here.
    if (!after.refusal()) {
        const std::int64_t n = after.accel().AccelMonths;
        c.newMonths = n;
        const std::int64_t index = MonthIndex(review.year, review.month) + n;
        // Decodes the index as year * 12 + (month - 1).
        c.newYear = static_cast<int>(index / 12);
        c.newMonth = static_cast<int>(index % 12) + 1;
    }
    return c;
}

std::string SignedMoneyText(double value, const std::string& currency) {
    const double cents = std::rint(value * 100.0);
    // The sign comes from the value rounded to cents, so -0.004 prints without a minus sign.
    return (cents < 0 ? "-" : "") + currency + GroupedAmount(value);
}

std::string MonthsAheadText(const ReviewComparison& c) {
    const std::int64_t n = c.monthsAhead < 0 ? -c.monthsAhead : c.monthsAhead;
    const std::string months = std::to_string(n) + (n == 1 ? " month" : " months");
    if (c.atLeast) {
        // atLeast with n 0 means plan month 1, behind from the very start.
        if (n == 0) {
            return "behind from the first month";
        }
        return "at least " + months + " behind";
    }
    if (c.monthsAhead == 0) {
        return "on schedule";
    }
    return months + (c.monthsAhead > 0 ? " ahead" : " behind");
}

std::string AheadBehindText(const ReviewComparison& c, const std::string& currency) {
    const std::int64_t n = c.monthsAhead < 0 ? -c.monthsAhead : c.monthsAhead;
    const std::string months = std::to_string(n) + (n == 1 ? " month" : " months");
    std::string text;
    if (c.atLeast) {
        text = n == 0 ? "behind the plan from its first month"
                      : "at least " + months + " behind the plan";
    } else if (c.monthsAhead == 0) {
        text = "on schedule with the plan";
    } else {
        text = months + (c.monthsAhead > 0 ? " ahead of the plan" : " behind the plan");
    }
    const double cents = std::rint(c.moneyAhead * 100.0);
    // moneyAhead is planned minus actual, so a positive value means less is owed.
    if (cents == 0) {
        return text + ", as much owed as planned";
    }
    return text + ", " + currency + GroupedAmount(c.moneyAhead) +
           (cents > 0 ? " less owed than planned" : " more owed than planned");
}

} // namespace quenta

namespace quenta {

Review StartReview(const Globals& g, int year, int month) {
    Globals copy = g;
    copy.OnModifiedChanged = nullptr;
    // Runs on the copy, so the snapshot reflects the table as currently edited while g's
    // PlanBuffer keeps its contents.
    StoreTableInRecord(copy);
    Review review;
    review.year = year;
    review.month = month;
    review.plan = copy.PlanBuffer;
    review.events = g.Events;
    return review;
}

Review PrefilledReview(const Globals& g, int year, int month, const std::string& currency) {
    Review review = StartReview(g, year, month);
    // Zero balances of the right count pass ReviewFault, so CompareReview can run; the planned
    // balances then replace them.
    review.actual.assign(static_cast<std::size_t>(Rows(review.plan)), 0.0);
    const ReviewComparison c = CompareReview(review, currency);
    for (const ReviewLine& line : c.lines) {
        review.actual[static_cast<std::size_t>(line.row)] = static_cast<double>(line.planned);
    }
    return review;
}

std::optional<std::string> RecordFault(const Globals& g, const Review& review) {
    if (auto fault = ReviewFault(review)) {
        return fault;
    }
    if (g.Reviews.size() >= static_cast<std::size_t>(kMaxReviews)) {
        return "A plan keeps at most " + std::to_string(kMaxReviews) +
               " reviews; this one has them all.";
    }
    // Reviews go in strictly increasing month order; a second review in the same month is refused.
    if (!g.Reviews.empty() && MonthIndex(review.year, review.month) <=
                                  MonthIndex(g.Reviews.back().year, g.Reviews.back().month)) {
        return "The review month must come after the last review's month " +
               EventMonthText(g.Reviews.back().year, g.Reviews.back().month) + ".";
    }
    // Compared with actual.size(), which ReviewFault has made equal to the row count.
    if (PaidOffCreditors(review).size() == review.actual.size()) {
        return "Every debt is paid off: there is no plan left to re-plan.";
    }
    const int year = NextMonth(review.year, review.month).first;
    // The re-based plan starts the month after the review, so a review in month 12 counts against
    // the next year.
    if (year > CurrentYear() + 5) {
        return "The re-based plan would start in " + std::to_string(year) +
               ", later than a plan can start (" + std::to_string(CurrentYear() + 5) + ").";
    }
    return std::nullopt;
}

void RecordReview(Globals& g, const Review& review) {
    // Expects a review RecordFault accepted, since RebasePlan reads one balance per row.
    const RebasedPlan rebased = RebasePlan(review);
    g.PlanBuffer = rebased.record;
    g.Events = rebased.events;
    // The stored review keeps the plan as it was before re-basing.
    g.Reviews.push_back(review);
    LoadTableFromRecord(g);
    MarkModified(g);
}

} // namespace quenta
