#pragma once
#include "core/payoff/ReductionModel.h"
#include "core/plan/PlanState.h"

#include <filesystem>

namespace quenta {

// The plan reports that the debt reduction screen prints.
enum class PlanReport { PaymentSchedule, BalanceReport, PayoffSummary1, PayoffSummary2, Profile };

// Writes client.dat and the exchange files the report reads, from the figures the screen
// shows, into `folder` (created when missing). Throws std::system_error naming the file that
// could not be written, std::runtime_error (before writing anything) when the report lists the
// months of a plan longer than the schedule keeps.
void WritePlanReportFiles(PlanReport report, const std::filesystem::path& folder,
                          const ReductionModel& model, const ClientInfo& client, double wealthRate);

} // namespace quenta
