/*
 * Registers "export-csv", which writes one CSV file to --out: the plan's creditors, or its
 * payments or balances schedule from a ReductionModel. For a schedule, the plan is loaded sorted
 * with --strategy, --pledge optionally replaces the pledge, and the model is set up, with
 * SetUpOrRefuse and RefuseScheduleTooLong able to refuse. The command prints the chosen kind and
 * the target as JSON.
 */
#include "cli/CliCommand.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"
#include "cli/ReductionSetUp.h"
#include "core/files/CreditorImport.h"
#include "core/files/FileIo.h"
#include "core/files/ScheduleCsv.h"
#include "core/plan/Real6.h"

#include <system_error>

namespace quenta::cli {
namespace {

std::string ScheduleText(const CliArgs& args, ScheduleFigures figures) {
    Globals g = LoadSortedPlan(args.positional[0], StrategyOption(args));
    // --pledge is a whole number from 0 to the int32 maximum and is stored as Real6 in place of
    // the plan's pledge.
    if (const auto pledge = args.intOption("--pledge", 0, 2147483647)) {
        g.PlanBuffer.setPledge(DoubleToReal6(static_cast<double>(*pledge)));
    }
    // The schedule is always built with the dollar sign.
    ReductionModel model(g.PlanBuffer, "$", g.Events);
    SetUpOrRefuse(model);
    RefuseScheduleTooLong(model);
    return ScheduleCsv(
        model.creditorNames(), model.schedule(),
        [&model](std::int64_t k) { return model.monthLabel(k); }, figures);
}

int RunExportCsv(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--what", "--out", "--strategy", "--pledge"});
    const auto what = args.option("--what");
    const auto target = args.option("--out");
    if (!what || !target) {
        throw CliError(kExitUsage,
                       "--what creditors|payments|balances and --out FILE are required");
    }
    std::string csv;
    // The creditors export reads the plan as loaded and ignores --strategy and --pledge.
    if (*what == "creditors") {
        csv = CreditorsCsv(LoadPlanOrFail(args.positional[0]));
    } else if (*what == "payments") {
        csv = ScheduleText(args, ScheduleFigures::Payments);
    } else if (*what == "balances") {
        csv = ScheduleText(args, ScheduleFigures::Balances);
    } else {
        throw CliError(kExitUsage, "--what must be creditors, payments or balances");
    }
    try {
        // The file is written atomically, and a write failure is exit code 2.
        WriteFileAtomically(*target, csv);
    } catch (const std::system_error& e) {
        throw CliError(kExitUsage, "cannot write \"" + *target + "\": " + e.what());
    }
    JsonWriter json;
    json.beginObject().key("what").value(*what).key("out").value(*target).endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration kExportCsv(
    {"export-csv",
     "export-csv PLAN --what creditors|payments|balances --out FILE [--strategy S] [--pledge P]",
     RunExportCsv});

} // namespace
} // namespace quenta::cli
