/*
 * Fills the context at start: data and exchange folders, the preferences, and the wealth rate
 * copied into the program values.
 */
#include "planner/program/PlannerContext.h"

#include "core/files/AppPaths.h"

bool InitialiseContext(PlannerContext& context) {
    context.dataFolder = quenta::DataFolder();
    context.g.ExchangeFolder = quenta::ExchangeFolderOf(context.dataFolder).string() + "/";
    bool repaired = false;
    context.prefs = quenta::LoadPrefs(context.dataFolder, &repaired);
    context.g.WealthRate = context.prefs.wealthRate();
    return repaired;
}
