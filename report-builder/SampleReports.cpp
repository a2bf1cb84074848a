/*
 * Runs the builder's two sample previews. ShowSample looks up the named entry in the builder's
 * report list, builds a context from the settings and personal message held in RptGlobs() plus the
 * stored currency symbol, and previews the report the entry creates. The symbol lives in a
 * function-local static that starts as "$" until SetSampleCurrencySymbol replaces it.
 */
#include "report-builder/SampleReports.h"

#include "report-builder/BuilderReportList.h"
#include "report-common/ReportSettings.h"

#include <stdexcept>

namespace quenta::reports {

namespace {

std::string& CurrencySymbol() {
    static std::string symbol = "$";
    return symbol;
}

void ShowSample(std::string_view kind) {
    const ReportEntry* entry = FindReport(BuilderReports(), kind);
    if (!entry) {
        throw std::logic_error("no report " + std::string(kind));
    }
    ReportContext context;
    if (RptGlobs().ReloadBeforeSample) {
        // Settings, message and currency are overwritten below either way, so only the export
        // context's other fields survive.
        context = ExportContext(*entry);
    }
    context.settings = RptGlobs().Settings;
    context.personalMessage = RptGlobs().PersonalMessage;
    context.currency = SampleCurrencySymbol();
    entry->create(context)->Preview();
}

} // namespace

const std::vector<std::string>& SampleClientLines() {
    static const std::vector<std::string> lines = {"Mr. John Q. Public", "POBox 123",
                                                   "465 Main Street", "Anytown, MA 01213 "};
    return lines;
}

void SetSampleCurrencySymbol(std::string symbol) {
    CurrencySymbol() = std::move(symbol);
}

const std::string& SampleCurrencySymbol() {
    return CurrencySymbol();
}

void ShowLandscapeSample() {
    ShowSample("sample-landscape");
}

void ShowPortraitSample() {
    ShowSample("sample-portrait");
}

} // namespace quenta::reports
