#pragma once
#include "report-common/ReportKit.h"

#include <span>

namespace quenta::reports {

// The reports of tavixpro, by the kind tavixcli knows them by.
std::span<const ReportEntry> BuilderReports();

} // namespace quenta::reports
