/*
 * Looks up report entries by kind and builds their forms. ExportContext gathers the exchange
 * folder and, for entries that use them, freshly loaded settings and message. RunReportExport lets
 * the caller adjust that context, then creates and previews the form inside RunExport.
 * RenderReport generates pages from a given context without a window.
 */
#include "report-common/ReportKit.h"

#include "core/files/AppPaths.h"
#include "report-common/ReportExport.h"

#include <algorithm>
#include <stdexcept>

namespace quenta::reports {

ReportContext ExportContext(const ReportEntry& entry) {
    ReportContext context;
    context.exchangeFolder = ExchangeFolderOf(DataFolder());
    if (entry.usesSettings) {
        LoadSettingsForReport();
        context.settings = RptGlobs().Settings;
        context.personalMessage = RptGlobs().PersonalMessage;
    }
    return context;
}

// A linear, case-sensitive search; with duplicate names the first entry wins.
const ReportEntry* FindReport(std::span<const ReportEntry> entries, std::string_view name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const ReportEntry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

void RunReportExport(std::span<const ReportEntry> entries, std::string_view name,
                     const std::function<void(ReportContext&)>& arguments) {
    RunExport([&] {
        const ReportEntry* entry = FindReport(entries, name);
        if (!entry) {
            throw std::logic_error("no report " + std::string(name));
        }
        ReportContext context = ExportContext(*entry);
        if (arguments) {
            arguments(context);
        }
        const std::unique_ptr<ReportForm> form = entry->create(context);
        form->Preview();
    });
}

platform::report::DisplayList RenderReport(const ReportEntry& entry, const ReportContext& context) {
    // The temporary form is destroyed once its pages have been returned.
    return entry.create(context)->Generate();
}

} // namespace quenta::reports
