/*
 * Turns a plan path into loaded plan state for the commands, mapping each way the file can fail to
 * a usage error that names the path. LoadSortedPlan adds the main screen's sorting round trip with
 * an optional strategy.
 */
#include "cli/PlanInput.h"

#include "cli/CliCommand.h"
#include "core/files/ExtendedPlanFile.h"
#include "core/plan/PlanLoading.h"

#include <system_error>

namespace quenta::cli {

Globals LoadPlanOrFail(const std::string& path) {
    if (!IsOpenablePlanFile(path)) {
        std::error_code ec;
        // The error_code form does not throw, so a path that cannot even be checked is reported as
        // missing.
        if (!std::filesystem::exists(path, ec)) {
            throw CliError(kExitUsage, "cannot open \"" + path + "\": no such file");
        }
        throw CliError(kExitUsage, "\"" + path +
                                       "\" is not a plan file (a plan record of 3911 bytes "
                                       "with the signature \"tvx\", or an extended plan "
                                       "file .qntx)");
    }
    Globals g;
    try {
        OpenPlanFile(g, path);
    } catch (const std::exception& e) {
        throw CliError(kExitUsage, "cannot read \"" + path + "\": " + e.what());
    }
    return g;
}

std::optional<std::uint8_t> StrategyOption(const CliArgs& args) {
    if (const auto s = args.intOption("--strategy", 0, 6)) {
        // The range check above makes the narrowing to 8 bits exact.
        return static_cast<std::uint8_t>(*s);
    }
    return std::nullopt;
}

Globals LoadSortedPlan(const std::string& path, std::optional<std::uint8_t> strategy) {
    Globals g = LoadPlanOrFail(path);
    PrepareSortedPlan(g, strategy);
    return g;
}

} // namespace quenta::cli
