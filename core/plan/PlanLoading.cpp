/*
 * Connects plan files to the shared Globals. Opening fills the plan buffer, events and reviews
 * from one document read and refits the start year, and saving writes all three back together.
 */
#include "core/plan/PlanLoading.h"

#include "core/files/ExtendedPlanFile.h"
#include "core/plan/MoneyText.h"

#include <charconv>
#include <string>

namespace quenta {

int FitStartYear(int startYear, int currentYear) {
    // Only the first four characters count: 12345 is read as 1234, lies below 1990 and becomes
    // 1995. A negative year never reaches 1990, so it always falls back.
    const int year = startYear == 0 ? currentYear : startYear;
    const std::string text = std::to_string(year).substr(0, 4);
    int value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = res.ec == std::errc() && res.ptr == text.data() + text.size();
    if (whole && text.size() == 4 && value >= kFirstListedYear && value <= currentYear + 5) {
        return value;
    }
    return kFallbackYear;
}

void OpenPlanFile(Globals& g, const std::filesystem::path& path) {
    // The document is read into a local first, so a read that throws leaves g unchanged. The table
    // is loaded from the new buffer before the start year it left is fitted.
    ExtendedPlan plan = ReadPlanDocument(path);
    g.PlanBuffer = plan.record;
    g.Events = std::move(plan.events);
    g.Reviews = std::move(plan.reviews);
    g.PlanFileName = path.string();
    LoadTableFromRecord(g);
    g.StartYear = FitStartYear(g.StartYear, CurrentYear());
}

void SavePlanDocument(const Globals& g, const std::filesystem::path& path) {
    WritePlanDocument(path, ExtendedPlan{g.PlanBuffer, g.Events, g.Reviews});
}

void PrepareSortedPlan(Globals& g, std::optional<std::uint8_t> strategy) {
    if (strategy) {
        g.Strategy = *strategy;
    }
    PlainTextGrid grid;
    ShowTableInGrid(g, grid);
    RunSortRoundTrip(g, grid);
}

bool NeedsExtendedPlanFile(const Globals& g) {
    return !g.Events.empty() || !g.Reviews.empty();
}

} // namespace quenta
