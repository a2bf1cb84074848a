/*
 * Lists the builder's reports in one static table built on the first call. Each entry pairs a kind
 * name with a factory that makes the report form from a context.
 */
#include "report-builder/BuilderReportList.h"

#include "report-builder/SampleReports.h"
#include "report-builder/Worksheet.h"

namespace quenta::reports {

std::span<const ReportEntry> BuilderReports() {
    // Only the worksheet entry gives its last field explicitly as false; the two sample entries
    // leave it default-initialised.
    static const std::vector<ReportEntry> entries = {
        {"worksheet",
         {},
         [](const ReportContext& context) -> std::unique_ptr<ReportForm> {
             return std::make_unique<TfrmWorkSheet>(context);
         },
         false},
        {"sample-landscape",
         {},
         [](const ReportContext& context) -> std::unique_ptr<ReportForm> {
             return std::make_unique<TfrmBlank01>(context);
         }},
        {"sample-portrait",
         {},
         [](const ReportContext& context) -> std::unique_ptr<ReportForm> {
             return std::make_unique<TfrmBlank03>(context);
         }},
    };
    return entries;
}

} // namespace quenta::reports
