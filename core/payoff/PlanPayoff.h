#pragma once
#include "core/payoff/ReductionModel.h"
#include "core/plan/PlanState.h"

#include <cstdint>
#include <optional>

namespace quenta {

// What a plan's payoff figures are computed from besides the plan itself.
struct PlanPayoffRequest {
    std::optional<std::uint8_t> strategy; // replaces the plan's strategy before the sort
    std::optional<std::int64_t> pledge;   // replaces the plan's pledge (whole units)
    bool keepSchedule = false;            // keep the month-by-month schedule
};

// The figures of a plan read as Open reads it (OpenPlanFile): the main screen's round trip and
// the sort run on `g` (as the "Debt Reduction" button does), then the debt reduction screen's
// set-up on a model of its own (summary, normal payoff, the accelerated payoff without and with
// the pledge). `tavixcli payoff` and the caseload both compute their figures here. The model's
// refusal() tells when a run never ends or a figure grows too large.
ReductionModel RunPlanPayoff(Globals& g, const PlanPayoffRequest& request = {},
                             const ReductionModel::Observers& observers = {});

} // namespace quenta
