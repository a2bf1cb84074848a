#pragma once
#include "core/files/Prefs.h"
#include "core/plan/PlanState.h"

#include <filesystem>

// The planner's process-wide state: the plan and program values, the preferences as stored,
// and the data folder they live in. The program owns one; tests make their own.
struct PlannerContext {
    quenta::Globals g;
    quenta::ProgramPrefs prefs;
    std::filesystem::path dataFolder;
};

// What runs before the main screen exists: the data folder and the exchange folder are fixed
// and the preferences loaded (a damaged preferences file is replaced by the defaults; the
// result tells). Throws std::system_error when the data folder cannot be used.
bool InitialiseContext(PlannerContext& context);
