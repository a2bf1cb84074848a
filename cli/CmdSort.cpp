#include "CliCommand.h"
#include "Json.h"
#include "PlanInput.h"

namespace quenta::cli {
namespace {

int RunSort(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--strategy"});
    const Globals g = LoadSortedPlan(args.positional[0], StrategyOption(args));
    JsonWriter json;
    json.beginObject().key("order").beginArray();
    for (int i = 0; i < g.CreditorCount; ++i) {
        json.value(g.Creditors.CreditorName[i]);
    }
    json.endArray().endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration kSort({"sort", "sort PLAN [--strategy S]", RunSort});

} // namespace
} // namespace quenta::cli
