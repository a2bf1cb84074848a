#pragma once
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanRecord.h"

#include <optional>
#include <string>
#include <vector>

// The events dialog without its widgets: the plan's events sorted as they are applied, Add,
// Edit and Delete, and the checks of the entry form's fields.
//
// Rules of the entry form:
// - Month: "YYYY-MM", not before the plan's start month.
// - Kind: lump sum, pledge step or rate change; the kind decides which fields are used
//   (FieldsFor): a lump sum takes an amount and an optional creditor, a pledge step a signed
//   whole amount, a rate change a creditor, an APR and the deferred-interest flag.
// - Amount of a lump sum: digits with at most one point, read as the creditor dialog reads a
//   balance (rounded to cents, halves to the even cent); more than 0, at most
//   999,999,999.99.
// - Amount of a pledge step: an optional sign and at most nine digits, not 0.
// - APR: as the creditor dialog's rate field: its first five characters, rounded to cents,
//   0 to 99.99.
// - Creditor: one of the plan's creditors; a name two creditors share is refused until one of
//   them is renamed.
// - At most kMaxPlanEvents events.
namespace quenta {

// The entry form's fields as typed.
struct EventEntry {
    std::string month;
    PlanEventKind kind = PlanEventKind::LumpSum;
    std::string creditor; // empty: none
    std::string amount;
    std::string apr;
    bool deferred = false;
};

enum class EventField { Month, Kind, Creditor, Amount, Apr, Deferred };

// Which fields of the entry form a kind uses.
struct EventFields {
    bool creditor = false;
    bool noCreditorAllowed = false; // "(none)" is a choice
    bool amount = false;
    bool apr = false;
    bool deferred = false;
};
EventFields FieldsFor(PlanEventKind kind);

// Why the entry cannot become an event, and the field to correct.
struct EntryFault {
    EventField field = EventField::Month;
    std::string message;
};

// One row of the events table, as shown.
struct EventRowTexts {
    std::string month;
    std::string kind;
    std::string creditor;
    std::string amount; // the amount, or the APR of a rate change
    std::string deferred;
};

class PlanEventsEditor {
public:
    // `plan` is the plan as it stands (its creditors and start month); the events are sorted.
    PlanEventsEditor(PlanRecord plan, PlanEvents events, std::string currencySymbol);

    const PlanEvents& events() const { return events_; }
    int count() const { return static_cast<int>(events_.size()); }
    // Whether Add, Edit or Delete changed the list.
    bool changed() const { return changed_; }

    std::vector<EventRowTexts> rows() const;
    // The names the creditor list offers: each name of the plan once, in table order.
    std::vector<std::string> creditorChoices() const;

    // Why Add cannot be used now (the list is full), or nullopt.
    std::optional<std::string> addRefusal() const;
    // The form for a new event: the plan's start month, a lump sum, nothing else filled in.
    EventEntry newEntry() const;
    // The form for the event at `index` (as listed).
    EventEntry entryFor(int index) const;

    // The event the entry describes, or the first fault.
    std::optional<EntryFault> check(const EventEntry& entry, PlanEvent* event = nullptr) const;
    // Adds the entry, or changes the event at `index`; returns the first fault (nothing
    // changed then). On success `listedAt` is where the event is listed now.
    std::optional<EntryFault> add(const EventEntry& entry, int* listedAt = nullptr);
    std::optional<EntryFault> edit(int index, const EventEntry& entry, int* listedAt = nullptr);
    void remove(int index);

private:
    int place(const PlanEvent& event);

    PlanRecord plan_;
    PlanEvents events_;
    std::string currency_;
    bool changed_ = false;
};

// The captions the kind list shows, in PlanEventKind order.
std::vector<std::string> EventKindCaptions();

// The creditor table's side of the events. `names` are the table's names in row order; `row`
// is the creditor being changed (-1 for one being added).
//
// Why the creditor cannot take `name`, or nullopt: a creditor with events cannot take a name
// another creditor holds, and no creditor can take the name of another creditor that has
// events (the events would then name two creditors).
std::optional<std::string> CreditorNameEventFault(const std::vector<std::string>& names, int row,
                                                  const std::string& name,
                                                  const PlanEvents& events);
// The question asked before the creditor of `row` is deleted while events name it (it is the
// only creditor of its name), or nullopt when none do.
std::optional<std::string> DeleteCreditorQuestion(const std::vector<std::string>& names, int row,
                                                  const PlanEvents& events);

} // namespace quenta
