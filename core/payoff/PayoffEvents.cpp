/*
 * Groups a plan's dated events by plan month and row for the payoff runs, and words the warnings
 * about promotional rates with deferred interest. CompilePayoffEvents builds the month list in
 * ascending month order from a std::map, and the binary search in nextMonthAfter relies on that
 * order. touchesRow looks only at rate steps. monthsLate and PromoWarningText read a PromoOutcome
 * that a payoff run has filled in.
 */
#include "core/payoff/PayoffEvents.h"

#include "core/payoff/PayoffEngine.h"
#include "core/plan/MoneyText.h"

#include <algorithm>
#include <map>

namespace quenta {

std::int64_t PayoffEventPlan::nextMonthAfter(std::int64_t month) const {
    // upper_bound finds the first month strictly after `month`: with months {3, 7}, 3 gives 7 and
    // 7 gives 0.
    const auto it =
        std::upper_bound(months.begin(), months.end(), month,
                         [](std::int64_t m, const EventMonth& event) { return m < event.month; });
    return it == months.end() ? 0 : it->month;
}

bool PayoffEventPlan::touchesRow(int row) const {
    return std::any_of(months.begin(), months.end(), [row](const EventMonth& m) {
        return std::any_of(m.rates.begin(), m.rates.end(),
                           [row](const RateStep& r) { return r.row == row; });
    });
}

std::int64_t PromoOutcome::monthsLate() const {
    if (clearedMonth < 0) {
        return -1;
    }
    // Counts from the month before the deadline: deadline 5, cleared in 8 gives 8 - 4 = 4; cleared
    // in 3 gives max(0, -1) = 0.
    return std::max<std::int64_t>(0, clearedMonth - (deadline - 1));
}

std::string PromoWarningText(const PromoOutcome& promo, const std::string& creditor, int startMonth,
                             int startYear, const std::string& currency, bool accelerated) {
    std::string text = TrimBoth(creditor) + ": the promotional rate ends in " +
                       MonthLabel(promo.deadline, startMonth, startYear) + "; the " +
                       (accelerated ? "accelerated" : "normal") + " payoff ";
    const std::string charged =
        currency + MoneyText(promo.charged) + " of deferred interest is charged.";
    if (promo.clearedMonth < 0) {
        return text + "never clears the debt: " + charged;
    }
    // A cleared month of 0 marks a row that owed nothing at the start.
    if (promo.clearedMonth == 0) {
        return text + "finds the debt already paid off.";
    }
    text += "clears the debt in " + MonthLabel(promo.clearedMonth, startMonth, startYear);
    if (promo.inTime()) {
        return text + ", in time.";
    }
    const std::int64_t late = promo.monthsLate();
    return text + ", " + IntText(late) + (late == 1 ? " month" : " months") + " late: " + charged;
}

std::shared_ptr<const PayoffEventPlan> CompilePayoffEvents(const PlanEvents& events,
                                                           const PlanRecord& plan) {
    auto out = std::make_shared<PayoffEventPlan>();
    // Counts every event, including those dropped below, so empty() reflects the event list and
    // not what was kept.
    out->count = static_cast<int>(events.size());
    // The clamp keeps the name search inside the row arrays even when the record reports a
    // negative or oversized count.
    const int n = std::clamp(plan.count(), 0, kMaxCreditors);
    const auto rowNamed = [&](const std::string& name) {
        int found = -1;
        for (int i = 0; i < n; ++i) {
            if (TrimBoth(plan.name(i)) == TrimBoth(name)) {
                // A trimmed name matching two rows counts as no match, so the event is dropped
                // below.
                if (found >= 0) {
                    return -1; // shared by two creditors
                }
                found = i;
            }
        }
        return found;
    };
    std::map<std::int64_t, EventMonth> byMonth;
    // Lump sums, then pledge steps, then rate changes, each in the order listed.
    for (const auto kind :
         {PlanEventKind::LumpSum, PlanEventKind::PledgeStep, PlanEventKind::RateChange}) {
        for (std::size_t e = 0; e < events.size(); ++e) {
            const PlanEvent& event = events[e];
            if (event.kind != kind) {
                continue;
            }
            const std::int64_t k = PlanMonthOf(event, plan);
            // Events dated before the plan's first month are dropped.
            if (k < 1) {
                continue;
            }
            const bool named = !TrimBoth(event.creditor).empty();
            // An unnamed event keeps row -1: a lump sum then joins the pool, and a rate change
            // adds nothing.
            const int row = named ? rowNamed(event.creditor) : -1;
            if (named && row < 0) {
                continue;
            }
            EventMonth& month = byMonth[k];
            month.month = k;
            switch (kind) {
            case PlanEventKind::LumpSum:
                if (named) {
                    month.rowLump.emplace_back(row, event.amount);
                } else {
                    month.poolLump += event.amount;
                }
                break;
            case PlanEventKind::PledgeStep:
                month.pledgeStep += event.amount;
                break;
            case PlanEventKind::RateChange:
                if (row < 0) {
                    break;
                }
                month.rates.push_back({row, MonthlyRate(event.apr)});
                if (event.deferred) {
                    out->deferred.push_back({static_cast<int>(e), row, k, MonthlyRate(event.apr)});
                }
                break;
            }
        }
    }
    for (auto& [k, month] : byMonth) {
        out->months.push_back(std::move(month));
    }
    // The stable sort keeps event-list order among charges that share a deadline.
    std::stable_sort(
        out->deferred.begin(), out->deferred.end(),
        [](const DeferredCharge& a, const DeferredCharge& b) { return a.month < b.month; });
    return out;
}

} // namespace quenta
