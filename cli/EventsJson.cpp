/*
 * Writes plan events and promotional deadlines into a JsonWriter that the caller has already
 * opened. WriteEventsJson adds its own "events" key, while WritePromoDeadlinesJson writes a bare
 * array, so its caller must write the key first. Plan-relative months are turned into calendar
 * text through PlanMonthText.
 */
#include "cli/EventsJson.h"

#include "core/plan/MoneyText.h"

namespace quenta::cli {
namespace {

std::string PlanMonthText(std::int64_t k, const PlanRecord& plan) {
    // Counts months from year zero; e.g. start month 11 of year Y and k = 3 give a = 12Y + 12,
    // which is month 1 of year Y + 1.
    const std::int64_t a = plan.startYear() * std::int64_t{12} + (plan.startMonth() - 1) + k - 1;
    return EventMonthText(static_cast<int>(a / 12), static_cast<int>(a % 12) + 1);
}

} // namespace

void WriteEventsJson(JsonWriter& json, const PlanEvents& events) {
    json.key("events").beginArray();
    for (const PlanEvent& e : events) {
        json.beginObject();
        json.key("month").value(EventMonthText(e.year, e.month));
        json.key("kind").value(PlanEventKindName(e.kind));
        switch (e.kind) {
        case PlanEventKind::LumpSum:
            json.key("amount").value(e.amount);
            json.key("creditor");
            if (e.creditor.empty()) {
                json.null();
            } else {
                json.value(e.creditor);
            }
            break;
        case PlanEventKind::PledgeStep:
            // A pledge step is written as a whole number, its fraction dropped by the cast.
            json.key("amount").value(static_cast<std::int64_t>(e.amount));
            break;
        case PlanEventKind::RateChange:
            json.key("creditor").value(e.creditor);
            json.key("apr").value(e.apr);
            json.key("deferred").value(e.deferred);
            break;
        }
        json.endObject();
    }
    json.endArray();
}

void WritePromoDeadlinesJson(JsonWriter& json, const std::vector<PromoOutcome>& promos,
                             const PlanRecord& plan) {
    json.beginArray();
    for (const PromoOutcome& p : promos) {
        json.beginObject();
        json.key("creditor").value(TrimBoth(plan.name(p.row)));
        json.key("month").value(PlanMonthText(p.deadline, plan));
        json.key("clearedMonth");
        // A negative cleared month is written as null rather than turned into a date.
        if (p.clearedMonth < 0) {
            json.null();
        } else {
            json.value(PlanMonthText(p.clearedMonth, plan));
        }
        json.key("deferredInterestCharged").value(RoundCents(p.charged));
        json.endObject();
    }
    json.endArray();
}

} // namespace quenta::cli
