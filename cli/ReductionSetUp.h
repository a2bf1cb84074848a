#pragma once
#include "cli/CliCommand.h"
#include "core/payoff/ReductionModel.h"
#include "core/plan/PlanState.h"

#include <string>

namespace quenta::cli {

// The debt reduction screen's set-up on a plan prepared by the main screen's round trip, with a
// progress line on a terminal; CliError(kExitRefused) naming the debt when a payoff run would
// never end or a figure grows too large to be computed.
void SetUpOrRefuse(ReductionModel& model);
// Refuses with the same message when the last accelerated run never ended or overflowed.
void RefuseNeverEnding(const ReductionModel& model);
// Recalculate with the progress line, then refuses like RefuseNeverEnding.
void RecalculateOrRefuse(ReductionModel& model);
// Refuses when the schedule was kept but the plan runs longer than it holds.
void RefuseScheduleTooLong(const ReductionModel& model);

} // namespace quenta::cli
