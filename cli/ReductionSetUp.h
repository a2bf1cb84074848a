#pragma once
#include "CliCommand.h"
#include "PlanState.h"
#include "ReductionModel.h"

#include <string>

namespace quenta::cli {

// The debt reduction screen's set-up on a plan prepared by the main screen's round trip;
// CliError(kExitRefused) naming the debt when a payoff run would never end.
void SetUpOrRefuse(ReductionModel& model);
// Refuses with the same message when the last accelerated run never ended.
void RefuseNeverEnding(const ReductionModel& model);

} // namespace quenta::cli
