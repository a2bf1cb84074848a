/*
 * Finds the pledge that pays the plan off in a requested number of months. It loads the sorted
 * plan, sets up the reduction model, moves its month counter to --months and recalculates. It then
 * prints the target, the resulting pledge, the accelerated months, and the zero-pledge months or
 * null when the model gives none.
 */
#include "cli/CliCommand.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"
#include "cli/ReductionSetUp.h"
#include "core/payoff/PayoffMath.h"

namespace quenta::cli {
namespace {

int RunTarget(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--months", "--strategy"});
    const auto months = args.intOption("--months", -2147483647, 2147483647);
    if (!months) {
        throw CliError(kExitUsage, "--months T is needed");
    }
    const Globals g = LoadSortedPlan(args.positional[0], StrategyOption(args));
    ReductionModel model(g.PlanBuffer, "$", g.Events);
    // No schedule is kept, since only totals are printed.
    model.keepSchedule(false);
    SetUpOrRefuse(model);
    // The allowed range is known only after set-up, so the check must follow SetUpOrRefuse; for a
    // range of 12 to 60, --months 6 is refused with kExitRefused.
    const MonthCounterRange range = model.monthCounter();
    if (*months < range.minimum || *months > range.maximum) {
        throw CliError(kExitRefused,
                       "the debt-free date must lie " + std::to_string(range.minimum) + " to " +
                           std::to_string(range.maximum) + " months out for this plan, not " +
                           std::to_string(*months));
    }
    model.clickMonthCounter(static_cast<int>(*months));
    RecalculateOrRefuse(model);

    JsonWriter json;
    json.beginObject();
    json.key("targetMonths").value(static_cast<std::int64_t>(*months));
    json.key("pledge").value(TruncUnits(model.currentPledge()));
    json.key("accelMonths").value(model.accel().AccelMonths);
    json.key("zeroPledgeMonths");
    if (const auto zero = model.zeroPledgeMonths()) {
        json.value(*zero);
    } else {
        json.null();
    }
    json.endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration kTarget({"target", "target PLAN --months T [--strategy S]", RunTarget});

} // namespace
} // namespace quenta::cli
