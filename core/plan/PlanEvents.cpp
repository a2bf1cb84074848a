/*
 * Validates, orders and formats the dated events of a plan against a PlanRecord's start month and
 * creditor names. EventFault is the one check of a single event, and EventsFault runs it over a
 * list after testing the count limit. Month arithmetic goes through PlanMonthOf, and creditor
 * matching goes through CreditorsNamed, which compares names with leading and trailing blanks
 * trimmed. SortEvents fixes the order in which events are listed and applied, and the rename,
 * count and remove helpers keep events tied to a creditor by name when that creditor changes.
 * EventAmountText and the kind name and caption tables give the texts that files and reports use.
 */
#include "core/plan/PlanEvents.h"

#include "core/plan/MoneyText.h"

#include <algorithm>
#include <cmath>

namespace quenta {
namespace {

// Names match after trimming both ends, so "Visa " and "Visa" are the same creditor; case still
// matters.
bool SameName(const std::string& a, const std::string& b) {
    return TrimBoth(a) == TrimBoth(b);
}

// True when the amount is a whole number of cents, within 1e-6 cent to absorb binary rounding:
// 12.34 gives 1233.9999… cents and passes, while 12.345 gives 1234.5 and fails.
bool WholeCents(double amount) {
    const double cents = amount * 100;
    return std::fabs(cents - std::rint(cents)) < 1e-6;
}

} // namespace

const char* PlanEventKindName(PlanEventKind kind) {
    switch (kind) {
    case PlanEventKind::LumpSum:
        return "lump";
    case PlanEventKind::PledgeStep:
        return "pledge-step";
    case PlanEventKind::RateChange:
        return "rate";
    }
    // Reached only for a value outside the three enumerators, which falls back to the lump sum
    // name.
    return "lump";
}

std::optional<PlanEventKind> PlanEventKindFromName(const std::string& name) {
    for (const auto kind :
         {PlanEventKind::LumpSum, PlanEventKind::PledgeStep, PlanEventKind::RateChange}) {
        // An exact, case-sensitive match against the file names; anything else, such as "Lump",
        // gives nullopt.
        if (name == PlanEventKindName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

const char* PlanEventKindCaption(PlanEventKind kind) {
    switch (kind) {
    case PlanEventKind::LumpSum:
        return "Lump sum";
    case PlanEventKind::PledgeStep:
        return "Pledge step";
    case PlanEventKind::RateChange:
        return "Rate change";
    }
    return "Lump sum";
}

// The year is written unpadded and the month with two digits: (2027, 4) gives "2027-04". For years
// 1000..9999 this is the seven-character form that ParseEventMonth reads back.
std::string EventMonthText(int year, int month) {
    std::string text = std::to_string(year);
    text += month < 10 ? "-0" : "-";
    text += std::to_string(month);
    return text;
}

std::optional<std::pair<int, int>> ParseEventMonth(const std::string& text) {
    if (text.size() != 7 || text[4] != '-') {
        return std::nullopt;
    }
    for (std::size_t i : {0, 1, 2, 3, 5, 6}) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    // stoi cannot throw here because all six positions were checked to be digits. Four digits cap
    // the year at 9999, so only the lower bound needs a test.
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    if (year < kFirstEventYear || month < 1 || month > 12) {
        return std::nullopt;
    }
    return std::make_pair(year, month);
}

std::int64_t PlanMonthOf(int year, int month, int startMonth, int startYear) {
    // Plan month 1 is the start month itself. For a plan starting in month 3 of year Y, January of
    // Y+1 gives 1*12 + (1 - 3) + 1 = 11.
    return (static_cast<std::int64_t>(year) - startYear) * 12 + (month - startMonth) + 1;
}

std::int64_t PlanMonthOf(const PlanEvent& event, const PlanRecord& plan) {
    return PlanMonthOf(event.year, event.month, plan.startMonth(), plan.startYear());
}

int CreditorsNamed(const PlanRecord& plan, const std::string& name) {
    // A negative count reads no rows, and a count above kMaxCreditors reads only the first
    // kMaxCreditors.
    const int n = std::clamp(plan.count(), 0, kMaxCreditors);
    int found = 0;
    for (int i = 0; i < n; ++i) {
        if (SameName(plan.name(i), name)) {
            ++found;
        }
    }
    return found;
}

std::optional<std::string> EventFault(const PlanEvent& event, const PlanRecord& plan) {
    // The checks run in a fixed order and the first failure is returned: calendar month, then the
    // plan's start, then the kind's own fields, then the creditor lookup.
    if (event.year < kFirstEventYear || event.year > kLastEventYear || event.month < 1 ||
        event.month > 12) {
        return "The month is not a calendar month (YYYY-MM).";
    }
    if (PlanMonthOf(event, plan) < 1) {
        return "The month " + EventMonthText(event.year, event.month) +
               " lies before the plan's start month " +
               EventMonthText(plan.startYear(), plan.startMonth()) + ".";
    }
    switch (event.kind) {
    case PlanEventKind::LumpSum:
        // The negated comparisons also refuse NaN, since every comparison with NaN is false.
        if (!(event.amount > 0) || !(event.amount <= kLargestLumpSum) ||
            !WholeCents(event.amount)) {
            return "A lump sum must be more than 0 and at most 999,999,999.99, in cents.";
        }
        break;
    case PlanEventKind::PledgeStep:
        // The amount must lie within ±999,999,999, have no fraction (rint leaves it unchanged) and
        // not be 0; -0.0 also compares equal to 0 and is refused.
        if (!(std::fabs(event.amount) <= static_cast<double>(kLargestPledgeStep)) ||
            event.amount != std::rint(event.amount) || event.amount == 0) {
            return "A pledge step must be a whole amount between -999,999,999 and 999,999,999, "
                   "not 0.";
        }
        break;
    case PlanEventKind::RateChange:
        if (!(event.apr >= 0) || !(event.apr <= kLargestEventApr) || !WholeCents(event.apr)) {
            return "The APR must lie between 0 and 99.99, with at most two decimals.";
        }
        if (TrimBoth(event.creditor).empty()) {
            return "A rate change must name a creditor.";
        }
        break;
    }
    // Any kind with a non-empty creditor is looked up, so a lump sum that names a creditor must
    // match exactly one row, just as a rate change must.
    const std::string name = TrimBoth(event.creditor);
    if (!name.empty()) {
        const int named = CreditorsNamed(plan, name);
        if (named == 0) {
            return "The plan has no creditor named \"" + name + "\".";
        }
        if (named > 1) {
            return std::to_string(named) + " creditors are named \"" + name +
                   "\": rename one of them first.";
        }
    }
    return std::nullopt;
}

std::optional<std::string> EventsFault(const PlanEvents& events, const PlanRecord& plan) {
    // The count limit is checked before any event, so an over-long list reports its size rather
    // than its first bad event.
    if (events.size() > static_cast<std::size_t>(kMaxPlanEvents)) {
        return "A plan holds at most 100 events; this one has " + std::to_string(events.size()) +
               ".";
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (auto fault = EventFault(events[i], plan)) {
            return "Event " + std::to_string(i + 1) + ": " + *fault;
        }
    }
    return std::nullopt;
}

void SortEvents(PlanEvents& events) {
    // stable_sort keeps the entered order among events of the same month and kind. Kinds sort by
    // enum value, so lump sums come before pledge steps, which come before rate changes.
    std::stable_sort(events.begin(), events.end(), [](const PlanEvent& a, const PlanEvent& b) {
        if (a.year != b.year) {
            return a.year < b.year;
        }
        if (a.month != b.month) {
            return a.month < b.month;
        }
        return a.kind < b.kind;
    });
}

void RenameEventCreditor(PlanEvents& events, const std::string& from, const std::string& to) {
    for (auto& event : events) {
        // Events with no creditor are skipped, so renaming a creditor whose name trims to empty
        // does not attach them to the new name; the new name is stored trimmed.
        if (!TrimBoth(event.creditor).empty() && SameName(event.creditor, from)) {
            event.creditor = TrimBoth(to);
        }
    }
}

int EventsNaming(const PlanEvents& events, const std::string& creditor) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const PlanEvent& e) {
        return !TrimBoth(e.creditor).empty() && SameName(e.creditor, creditor);
    }));
}

void RemoveEventsNaming(PlanEvents& events, const std::string& creditor) {
    // Uses the same match as EventsNaming, so the count shown before a delete equals the number
    // removed.
    std::erase_if(events, [&](const PlanEvent& e) {
        return !TrimBoth(e.creditor).empty() && SameName(e.creditor, creditor);
    });
}

std::string EventAmountText(const PlanEvent& event, const std::string& currencySymbol) {
    switch (event.kind) {
    case PlanEventKind::LumpSum:
        return currencySymbol + MoneyText(event.amount);
    case PlanEventKind::PledgeStep: {
        // The cast drops nothing for a whole step. The sign goes before the currency symbol and
        // the digits are grouped from the absolute value: -2500 with "$" gives "-$2,500".
        const auto whole = static_cast<std::int64_t>(event.amount);
        return (whole < 0 ? "-" : "+") + currencySymbol + IntText(whole < 0 ? -whole : whole);
    }
    case PlanEventKind::RateChange:
        // The rate always has two decimals: 7.5 with the flag set gives "7.50% APR, deferred
        // interest".
        return TwoDecimalText(event.apr) + "% APR" + (event.deferred ? ", deferred interest" : "");
    }
    return {};
}

} // namespace quenta
