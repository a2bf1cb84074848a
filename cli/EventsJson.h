#pragma once
#include "cli/Json.h"
#include "core/payoff/PayoffEvents.h"
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanRecord.h"

#include <vector>

namespace quenta::cli {

// "events": [{"month": "2027-04", "kind": "lump", "amount": 2500.0, "creditor": null}, ...]
void WriteEventsJson(JsonWriter& json, const PlanEvents& events);

// [{"creditor", "month", "clearedMonth" (null: never), "deferredInterestCharged"}, ...]
void WritePromoDeadlinesJson(JsonWriter& json, const std::vector<PromoOutcome>& promos,
                             const PlanRecord& plan);

} // namespace quenta::cli
