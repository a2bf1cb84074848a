/*
 * Prints the creditor names in the order the sorting round trip leaves them, for the plan's own
 * strategy or the one given by --strategy, as {"order": [...]}.
 */
#include "cli/CliCommand.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"

#include <algorithm>

namespace quenta::cli {
namespace {

int RunSort(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--strategy"});
    // Unlike show, the plan goes through LoadSortedPlan, so the names below are already reordered.
    const Globals g = LoadSortedPlan(args.positional[0], StrategyOption(args));
    JsonWriter json;
    json.beginObject().key("order").beginArray();
    // A damaged count never reads past the table.
    const int count = std::clamp(g.CreditorCount, 0, kMaxCreditors);
    for (int i = 0; i < count; ++i) {
        json.value(g.Creditors.CreditorName[i]);
    }
    json.endArray().endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration kSort({"sort", "sort PLAN [--strategy S]", RunSort});

} // namespace
} // namespace quenta::cli
