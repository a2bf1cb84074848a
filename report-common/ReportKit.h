#pragma once
// The report kit: what every report of both libraries is built from.
//
// Adding a report takes one form and one registry entry:
//   1. a form class derived from ReportForm whose constructor takes a `const ReportContext&`,
//      reads its exchange files from `context.exchangeFolder` (ReadReportFile, which throws a
//      message naming a missing file) and lays out its bands; tables use ReportTable
//      (ReportTable.h), the page footer ApplyPageFooter(footer, context.settings);
//   2. an entry { "kind", {files it reads}, factory } in the library's list (PlanReports() in
//      plan-reports/PlanReportList.cpp, BuilderReports() in report-builder/BuilderReportList.cpp).
// The export is then one line, `RunReportExport(PlanReports(), "kind", context)`; tavixcli
// `report KIND` / `print` and the tests find the report by its kind; an expected page dump in
// tests/data/reports/ pins its pages down.
#include "report-common/ReportContext.h"
#include "report-common/ReportForm.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenta::reports {

struct ReportEntry {
    std::string name; // the kind of `tavixcli report KIND`
    // The exchange files the report reads (client.dat included); empty for a fixed page.
    std::vector<std::string> exchangeFiles;
    // Creates the form, reading its files; throws std::exception with the message to show.
    std::function<std::unique_ptr<ReportForm>(const ReportContext&)> create;
    // Whether the report prints with the saved report settings and message (the worksheet
    // does not).
    bool usesSettings = true;
};

// The context of an export call of the report: the exchange folder of the data folder, and
// the report settings and message loaded afresh from it when the report uses them (a damaged
// settings file is reported and the defaults are used).
ReportContext ExportContext(const ReportEntry& entry);

// The entry of the kind, or nullptr.
const ReportEntry* FindReport(std::span<const ReportEntry> entries, std::string_view name);

// The body of an export: creates the registered form from its ExportContext (changed by
// `arguments`, which puts the export's arguments into it) and previews it until the window
// closes. Errors become a message box (RunExport); no preview is then shown.
void RunReportExport(std::span<const ReportEntry> entries, std::string_view name,
                     const std::function<void(ReportContext&)>& arguments = {});

// The pages of the report, generated without a window. Throws what the form throws.
platform::report::DisplayList RenderReport(const ReportEntry& entry, const ReportContext& context);

} // namespace quenta::reports
