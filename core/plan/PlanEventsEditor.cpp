/*
 * Turns the events dialog's typed fields into checked PlanEvents and keeps the editor's copy of
 * the list sorted in applying order. check parses and range-checks each field the kind uses, then
 * hands the built event to EventFault for the month, plan start and creditor rules, and maps its
 * message back to a form field. add and edit pass through check and then place, which inserts by
 * binary search and so needs events_ kept in SortEvents order, as the constructor leaves it; every
 * change to the list sets changed_. The free functions at the end answer, from the creditor
 * table's names, whether a rename or delete would leave events naming no creditor or two.
 */
#include "core/plan/PlanEventsEditor.h"

#include "core/plan/CreditorEntryRules.h"
#include "core/plan/MoneyText.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quenta {
namespace {

// Nine digits before the point keep lump sums within 999,999,999.99 and pledge steps within
// 999,999,999.
constexpr std::size_t kAmountWholeDigits = 9;

// An empty text counts as all digits, so callers test for emptiness themselves.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with at most one point and at most nine digits before it.
bool PlainAmount(std::string_view text) {
    // With no point, the whole text is the whole part. "2500" and "2500.5" pass; "." fails because
    // both parts are empty, and "1.2.3" fails because its cents part holds a point. The number of
    // digits after the point is not limited here.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view cents =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    return whole.size() + cents.size() > 0 && whole.size() <= kAmountWholeDigits &&
           AllDigits(whole) && AllDigits(cents);
}

EntryFault Fault(EventField field, std::string message) {
    return {field, std::move(message)};
}

// The field an EventFault message is about.
EventField FieldOfEventFault(const PlanEvent& event, const std::string& message) {
    if (message.find("month") != std::string::npos) {
        return EventField::Month;
    }
    if (message.find("creditor") != std::string::npos) {
        return EventField::Creditor;
    }
    return event.kind == PlanEventKind::RateChange ? EventField::Apr : EventField::Amount;
}

} // namespace

EventFields FieldsFor(PlanEventKind kind) {
    // Fields not set stay false, so a pledge step uses the amount alone and takes no creditor.
    EventFields f;
    switch (kind) {
    case PlanEventKind::LumpSum:
        f.creditor = true;
        f.noCreditorAllowed = true;
        f.amount = true;
        break;
    case PlanEventKind::PledgeStep:
        f.amount = true;
        break;
    case PlanEventKind::RateChange:
        f.creditor = true;
        f.apr = true;
        f.deferred = true;
        break;
    }
    return f;
}

std::vector<std::string> EventKindCaptions() {
    // Listed in enum order, so a list index equals the PlanEventKind value.
    return {PlanEventKindCaption(PlanEventKind::LumpSum),
            PlanEventKindCaption(PlanEventKind::PledgeStep),
            PlanEventKindCaption(PlanEventKind::RateChange)};
}

PlanEventsEditor::PlanEventsEditor(PlanRecord plan, PlanEvents events, std::string currencySymbol)
    : plan_(std::move(plan)), events_(std::move(events)), currency_(std::move(currencySymbol)) {
    // place relies on this order for its binary search.
    SortEvents(events_);
}

std::vector<EventRowTexts> PlanEventsEditor::rows() const {
    std::vector<EventRowTexts> rows;
    rows.reserve(events_.size());
    for (const PlanEvent& e : events_) {
        EventRowTexts r;
        r.month = EventMonthText(e.year, e.month);
        r.kind = PlanEventKindCaption(e.kind);
        r.creditor = TrimBoth(e.creditor);
        // A rate change shows its deferred flag in its own column, so its amount text leaves out
        // the suffix EventAmountText would add; other kinds leave the deferred text empty.
        if (e.kind == PlanEventKind::RateChange) {
            r.amount = TwoDecimalText(e.apr) + "% APR";
            r.deferred = e.deferred ? "Yes" : "No";
        } else {
            r.amount = EventAmountText(e, currency_);
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<std::string> PlanEventsEditor::creditorChoices() const {
    std::vector<std::string> names;
    // Each row's name is trimmed, blank names are skipped and later duplicates are dropped, so
    // first-seen table order is kept.
    const int n = std::clamp(plan_.count(), 0, kMaxCreditors);
    for (int i = 0; i < n; ++i) {
        std::string name = TrimBoth(plan_.name(i));
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::optional<std::string> PlanEventsEditor::addRefusal() const {
    if (count() >= kMaxPlanEvents) {
        return "A plan holds at most " + std::to_string(kMaxPlanEvents) +
               " events. Delete one before adding another.";
    }
    return std::nullopt;
}

EventEntry PlanEventsEditor::newEntry() const {
    EventEntry e;
    const int month = plan_.startMonth();
    // A start month outside 1..12 falls back to January, so the form still holds a valid YYYY-MM.
    e.month = EventMonthText(plan_.startYear(), month >= 1 && month <= 12 ? month : 1);
    return e;
}

EventEntry PlanEventsEditor::entryFor(int index) const {
    EventEntry entry;
    // An out-of-range index gives the blank new-event form rather than failing.
    if (index < 0 || index >= count()) {
        return newEntry();
    }
    const PlanEvent& e = events_[static_cast<std::size_t>(index)];
    entry.month = EventMonthText(e.year, e.month);
    entry.kind = e.kind;
    entry.creditor = TrimBoth(e.creditor);
    switch (e.kind) {
    case PlanEventKind::LumpSum:
        entry.amount = TwoDecimalText(e.amount);
        break;
    case PlanEventKind::PledgeStep:
        // Pledge steps are whole, so the integer cast shows them without a point, such as "-250";
        // lump sums and APRs show two decimals.
        entry.amount = std::to_string(static_cast<long long>(e.amount));
        break;
    case PlanEventKind::RateChange:
        entry.apr = TwoDecimalText(e.apr);
        entry.deferred = e.deferred;
        break;
    }
    return entry;
}

std::optional<EntryFault> PlanEventsEditor::check(const EventEntry& entry, PlanEvent* out) const {
    PlanEvent event;
    // The month is parsed first; a fault in any other field is reported only once the month is
    // valid.
    const auto month = ParseEventMonth(TrimBoth(entry.month));
    if (!month) {
        return Fault(EventField::Month, "Please enter the month as YYYY-MM, for example 2027-04.");
    }
    event.year = month->first;
    event.month = month->second;
    event.kind = entry.kind;
    const EventFields fields = FieldsFor(entry.kind);

    if (fields.amount) {
        std::string text = TrimBoth(entry.amount);
        if (entry.kind == PlanEventKind::LumpSum) {
            // An empty text skips the shape test and is refused by the next check with the
            // greater-than-zero message.
            if (!text.empty() && !PlainAmount(text)) {
                return Fault(EventField::Amount,
                             "The Amount must be a number such as 2500.00, at most "
                             "999,999,999.99.");
            }
            // A value that rounds to zero cents, such as "0.004", is refused here. The upper bound
            // is left to the nine-digit limit and EventFault's range check.
            if (text.empty() || RoundCentsEven(ReadPlainDecimal(text)) == 0) {
                return Fault(EventField::Amount,
                             "The Amount must be greater than " + currency_ + "0.00.");
            }
            event.amount = RoundCentsEven(ReadPlainDecimal(text));
        } else {
            // The sign is noted before it is stripped. After that only one to nine digits are
            // accepted, so "+-5" and "1e3" are refused.
            const bool negative = !text.empty() && text.front() == '-';
            if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
                text.erase(0, 1);
            }
            if (text.empty() || text.size() > kAmountWholeDigits || !AllDigits(text)) {
                return Fault(EventField::Amount,
                             "A pledge step must be a whole amount between -999,999,999 and "
                             "999,999,999, not 0.");
            }
            // Nine digits convert exactly. "0" passes here and is refused by EventFault, because a
            // step of 0 is not allowed.
            event.amount = std::stod(text) * (negative ? -1 : 1);
        }
    }
    if (fields.apr) {
        const std::string text = TrimBoth(entry.apr);
        if (text.empty()) {
            return Fault(EventField::Apr, "Please enter the new Annual Percentage Rate.");
        }
        // The 0.005 margin lets text at or below 99.995 through to NormalizedAprText, while
        // "99.996" and "100" are refused here. EventFault rejects whatever is still out of range
        // after normalizing.
        if (!PlainAmount(text) || ReadPlainDecimal(text) > kLargestEventApr + 0.005) {
            return Fault(EventField::Apr,
                         "The APR must lie between 0 and 99.99, with at most two decimals.");
        }
        event.apr = ReadPlainDecimal(NormalizedAprText(text));
        event.deferred = entry.deferred;
    }
    if (fields.creditor) {
        // Only kinds that use the creditor field copy it, so a creditor left in the form for a
        // pledge step is dropped.
        event.creditor = TrimBoth(entry.creditor);
        if (event.creditor.empty() && !fields.noCreditorAllowed) {
            return Fault(EventField::Creditor, "A rate change must name a creditor.");
        }
    }
    // EventFault repeats the range checks on the built event and adds the plan's start month and
    // the creditor lookup.
    if (auto fault = EventFault(event, plan_)) {
        return Fault(FieldOfEventFault(event, *fault), *fault);
    }
    // out is written only when every check passed, so on a fault the caller's event is left as it
    // was.
    if (out) {
        *out = event;
    }
    return std::nullopt;
}

int PlanEventsEditor::place(const PlanEvent& event) {
    // Listed after the events it sorts with (same month and kind), as the order entered.
    const auto after = std::upper_bound(events_.begin(), events_.end(), event,
                                        [](const PlanEvent& x, const PlanEvent& y) {
                                            if (x.year != y.year) {
                                                return x.year < y.year;
                                            }
                                            if (x.month != y.month) {
                                                return x.month < y.month;
                                            }
                                            return x.kind < y.kind;
                                        });
    const auto at = events_.insert(after, event);
    // Set on every insertion, including the reinsertion of an edited event.
    changed_ = true;
    return static_cast<int>(at - events_.begin());
}

std::optional<EntryFault> PlanEventsEditor::add(const EventEntry& entry, int* listedAt) {
    if (auto refusal = addRefusal()) {
        // A full list is reported against the Month field.
        return Fault(EventField::Month, *refusal);
    }
    PlanEvent event;
    if (auto fault = check(entry, &event)) {
        return fault;
    }
    const int at = place(event);
    if (listedAt) {
        *listedAt = at;
    }
    return std::nullopt;
}

std::optional<EntryFault> PlanEventsEditor::edit(int index, const EventEntry& entry,
                                                 int* listedAt) {
    if (index < 0 || index >= count()) {
        // An index outside the list turns the edit into an add, so the full-list refusal applies.
        return add(entry, listedAt);
    }
    PlanEvent event;
    if (auto fault = check(entry, &event)) {
        return fault;
    }
    // An entry that reproduces the stored event changes nothing and leaves changed_ as it was.
    if (event == events_[static_cast<std::size_t>(index)]) {
        if (listedAt) {
            *listedAt = index;
        }
        return std::nullopt;
    }
    // An edited event keeps its place among the events of its month and kind when it stays
    // in them; otherwise it goes after them.
    const PlanEvent& old = events_[static_cast<std::size_t>(index)];
    // The same month and kind keep the sort key, so the event is replaced in place and the list
    // order stays valid.
    if (old.year == event.year && old.month == event.month && old.kind == event.kind) {
        events_[static_cast<std::size_t>(index)] = event;
        changed_ = true;
        if (listedAt) {
            *listedAt = index;
        }
        return std::nullopt;
    }
    // The old event is erased before place searches, so it is not counted among the events the new
    // one goes after. The count is unchanged, so no full-list check is needed.
    events_.erase(events_.begin() + index);
    const int at = place(event);
    if (listedAt) {
        *listedAt = at;
    }
    return std::nullopt;
}

void PlanEventsEditor::remove(int index) {
    // Out-of-range indexes are ignored without setting changed_.
    if (index < 0 || index >= count()) {
        return;
    }
    events_.erase(events_.begin() + index);
    changed_ = true;
}

namespace {

// Counts the rows other than `row` whose trimmed name equals `name`; with row -1 every row counts,
// and callers pass `name` already trimmed.
int OthersNamed(const std::vector<std::string>& names, int row, const std::string& name) {
    int found = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (static_cast<int>(i) != row && TrimBoth(names[i]) == name) {
            ++found;
        }
    }
    return found;
}

std::string EventsWord(int n) {
    return std::to_string(n) + (n == 1 ? " plan event" : " plan events");
}

} // namespace

std::optional<std::string> CreditorNameEventFault(const std::vector<std::string>& names, int row,
                                                  const std::string& name,
                                                  const PlanEvents& events) {
    const std::string wanted = TrimBoth(name);
    const std::string current =
        row >= 0 && row < static_cast<int>(names.size()) ? TrimBoth(names[row]) : std::string();
    // A blank name, or keeping the current name, raises no event question. For an added row (-1)
    // the current name is empty, so this second test never applies.
    if (wanted.empty() || (row >= 0 && wanted == current)) {
        return std::nullopt;
    }
    // Only a name that another row already holds can make events name two creditors.
    if (OthersNamed(names, row, wanted) == 0) {
        return std::nullopt;
    }
    // The creditor's own events block the rename only when it is the sole holder of its current
    // name. For example, with names {"Visa","Amex"}, renaming row 1 to "Visa" is refused if an
    // event names Amex.
    if (const int own = row >= 0 ? EventsNaming(events, current) : 0;
        own > 0 && OthersNamed(names, row, current) == 0) {
        return "Creditor " + current + " has " + EventsWord(own) + ": it cannot take the name " +
               wanted + ", which another creditor holds. Please choose another name.";
    }
    // Failing that, the rename is refused only when the name being taken already has events, which
    // would then name two creditors.
    if (const int theirs = EventsNaming(events, wanted); theirs > 0) {
        return "Creditor " + wanted + " has " + EventsWord(theirs) +
               ": a second creditor cannot take its name. Please choose another name.";
    }
    return std::nullopt;
}

std::optional<std::string> DeleteCreditorQuestion(const std::vector<std::string>& names, int row,
                                                  const PlanEvents& events) {
    if (row < 0 || row >= static_cast<int>(names.size())) {
        return std::nullopt;
    }
    const std::string name = TrimBoth(names[row]);
    const int n = EventsNaming(events, name);
    // No question is asked when the name is blank, no event names it, or another row shares the
    // name, since the events then stay with that other creditor.
    if (name.empty() || n == 0 || OthersNamed(names, row, name) > 0) {
        return std::nullopt;
    }
    return "Creditor " + name + " has " + EventsWord(n) + ". Delete " + (n == 1 ? "it" : "them") +
           " too?";
}

} // namespace quenta
