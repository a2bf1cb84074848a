#pragma once
#include "core/files/PlanExchangeFiles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenta::reports {

// The lines of an exchange file in the folder (Windows-1252 on disk, UTF-8 here). The name
// is matched without regard to letter case ("janPmt.txt" finds "JANPMT.TXT"). Throws
// std::runtime_error naming the file when there is none, std::system_error when it cannot be
// read.
std::vector<std::string> ReadReportFile(const std::filesystem::path& folder, std::string_view name);

// events.sum, which only a plan with events has: nullopt when the folder holds none. Throws
// as ReadReportFile does, and std::runtime_error naming the line of a damaged file.
std::optional<EventsSummary> ReadEventsSummary(const std::filesystem::path& folder);

// The lines of client.dat; throws std::runtime_error when it has fewer than four.
std::vector<std::string> ReadClientLines(const std::filesystem::path& folder);

} // namespace quenta::reports
