#pragma once
#include "core/plan/PlanState.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quenta {

inline constexpr int kFirstListedYear = 1990;
inline constexpr int kFallbackYear = 1995;

// The start year fitted into the main screen's year list (1990 .. currentYear + 5): a year
// of 0 means today's year; a year whose first four characters are not in the list becomes
// 1995.
int FitStartYear(int startYear, int currentYear);

// What Open does to the plan state: reads the file into PlanBuffer (and its events into
// Events: none for a plan record), loads the table from it and fits the start year. Takes a
// plan record (.qnta, .tvx) or an extended plan file (.qntx, or known by its first bytes).
// Throws when the file cannot be read or is not a plan file, leaving `g` as it was. Its
// reviews go into Reviews.
void OpenPlanFile(Globals& g, const std::filesystem::path& path);

// What Save writes: PlanBuffer (store the table into it first) and, to a .qntx path, Events
// and Reviews with it; to any other path the plan record alone, byte for byte as before events
// existed (the caller decides whether events may be dropped; a plan with reviews is refused).
// Atomic: a failure leaves the old file whole. Events the plan cannot take are refused before
// anything is written.
void SavePlanDocument(const Globals& g, const std::filesystem::path& path);

// The round trip the "Debt Reduction" and "Debt Analysis" buttons run before their screens
// open: the table shown in a grid, read back, stored, sorted by the strategy (the plan's own
// unless one is given) and loaded back.
void PrepareSortedPlan(Globals& g, std::optional<std::uint8_t> strategy = std::nullopt);

// Whether the plan needs the extended plan file to keep all of it: it has events or reviews.
bool NeedsExtendedPlanFile(const Globals& g);

} // namespace quenta
