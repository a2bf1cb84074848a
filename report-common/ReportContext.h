#pragma once
#include "report-common/ReportSettings.h"

#include <filesystem>
#include <string>

namespace quenta::reports {

// The settings of DefaultReportSettings.
inline ReportSettings DefaultSettings() {
    ReportGlobals g;
    DefaultReportSettings(g);
    return g.Settings;
}

// What a report form is given instead of globals.
struct ReportContext {
    std::filesystem::path exchangeFolder;
    // "Date Prepared:  7/4/2025"; empty: today's, taken when generation starts.
    std::string datePrepared;
    ReportSettings settings = DefaultSettings();
    std::string personalMessage = kDefaultPersonalMessage;
    // The export's arguments: the currency symbol (UTF-8, "$" or "£"), the wealth-building
    // rate in per cent, and a report's own number (e.g. which calculator).
    std::string currency = "$";
    double wealthRate = 0;
    int option = 0;
};

} // namespace quenta::reports
