#pragma once
#include "report-common/ReportKit.h"

#include <span>

namespace quenta::reports {

// The reports of tavixrpp, by the kind tavixcli knows them by.
std::span<const ReportEntry> PlanReports();

} // namespace quenta::reports
