#pragma once
#include "cli/CliCommand.h"
#include "core/plan/PlanState.h"

#include <optional>
#include <string>

namespace quenta::cli {

// Reads a plan file as Open does; CliError(2) naming the file when it is missing, unreadable
// or not a plan file.
Globals LoadPlanOrFail(const std::string& path);
// The --strategy option (0..6), if given.
std::optional<std::uint8_t> StrategyOption(const CliArgs& args);
// LoadPlanOrFail, then the main screen's round trip with the strategy given or the plan's own.
Globals LoadSortedPlan(const std::string& path, std::optional<std::uint8_t> strategy);

} // namespace quenta::cli
