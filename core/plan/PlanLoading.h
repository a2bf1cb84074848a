#pragma once
#include "core/plan/PlanState.h"

#include <filesystem>
#include <optional>

namespace quenta {

inline constexpr int kFirstListedYear = 1990;
inline constexpr int kFallbackYear = 1995;

// The start year fitted into the main screen's year list (1990 .. currentYear + 5): a year
// of 0 means today's year; a year whose first four characters are not in the list becomes
// 1995.
int FitStartYear(int startYear, int currentYear);

// What Open does to the plan state: reads the file into PlanBuffer, loads the table from it
// and fits the start year. Throws when the file cannot be read or is not a plan file.
void OpenPlanFile(Globals& g, const std::filesystem::path& path);

// The round trip the "Debt Reduction" and "Debt Analysis" buttons run before their screens
// open: the table shown in a grid, read back, stored, sorted by the strategy (the plan's own
// unless one is given) and loaded back.
void PrepareSortedPlan(Globals& g, std::optional<std::uint8_t> strategy = std::nullopt);

} // namespace quenta
