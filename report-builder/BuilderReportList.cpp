#include "BuilderReportList.h"

#include "Worksheet.h"

namespace quenta::reports {

std::span<const ReportEntry> BuilderReports() {
    static const std::vector<ReportEntry> entries = {
        {"worksheet",
         {},
         [](const ReportContext& context) -> std::unique_ptr<ReportForm> {
             return std::make_unique<TfrmWorkSheet>(context);
         },
         false},
    };
    return entries;
}

} // namespace quenta::reports
