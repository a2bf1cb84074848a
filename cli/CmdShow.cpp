/*
 * Prints one plan's stored contents as a single JSON object on the output stream: the header
 * fields, the client strings, one object per creditor row and, when the plan has any, its events.
 * RunShow reads the plan through LoadPlanOrFail without the sorting round trip, so rows come out
 * in stored order. It reaches the command table through the static kShow registration.
 */
#include "cli/CliCommand.h"
#include "cli/EventsJson.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"

#include <algorithm>

namespace quenta::cli {
namespace {

int RunShow(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {});
    const Globals g = LoadPlanOrFail(args.positional[0]);
    const PlanRecord& r = g.PlanBuffer;
    JsonWriter json;
    json.beginObject();
    json.key("startMonth").value(static_cast<int>(r.startMonth()));
    json.key("startYear").value(static_cast<int>(g.StartYear)); // fitted as Open does
    json.key("strategy").value(static_cast<int>(r.strategy()));
    json.key("pledge").value(Real6ToDouble(r.pledge()));
    json.key("repayPlan").value(static_cast<int>(r.repayPlan()));
    json.key("count").value(static_cast<int>(r.count()));
    json.key("client").beginArray();
    for (int c = 0; c < kClientStrings; ++c) {
        json.value(r.client(c));
    }
    json.endArray();
    json.key("rows").beginArray();
    // The raw count is still printed above, but rows are read only up to a count clamped to
    // 0..kMaxCreditors, so a damaged record never indexes past the table.
    const int count = std::clamp(r.count(), 0, kMaxCreditors);
    for (int i = 0; i < count; ++i) {
        json.beginObject();
        json.key("name").value(r.name(i));
        json.key("apr").value(Real6ToDouble(r.apr(i)));
        json.key("balance").value(Real6ToDouble(r.balance(i)));
        json.key("payment").value(Real6ToDouble(r.payment(i)));
        json.key("minPayment").value(Real6ToDouble(r.minPayment(i)));
        json.key("payRatio").value(Real6ToDouble(r.payRatio(i)));
        json.key("kind").value(static_cast<int>(r.kind(i)));
        json.endObject();
    }
    json.endArray();
    if (!g.Events.empty()) {
        WriteEventsJson(json, g.Events);
    }
    json.endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration kShow({"show", "show PLAN", RunShow});

} // namespace
} // namespace quenta::cli
