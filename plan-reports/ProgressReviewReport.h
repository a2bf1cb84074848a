#pragma once
#include "core/review/ReviewReportFile.h"
#include "report-common/ReportForm.h"
#include "report-common/ReportTable.h"

#include <string>
#include <vector>

namespace quenta::reports {

// The progress review of one follow-up visit: the client, the review month, each creditor's
// planned and actual balance with the difference, the totals, how far ahead or behind the
// client is, the new projected debt-free date, the note, and a chart of the planned total
// balance with the actual totals of every review up to this one. The pages after the first
// carry the client, the date and the title in their page header.
class TfrmProgressReviewRpt : public ReportForm {
public:
    // Reads review.sum and client.dat; throws naming a missing or damaged file.
    explicit TfrmProgressReviewRpt(const ReportContext& context);

private:
    void buildTitle();
    void buildPageHeader();
    void buildRows();
    void buildSummary();

    ReviewReportTexts texts_;
    std::vector<std::string> client_;
    std::size_t next_ = 0;
    int lineNumber_ = 1;
    QColor shade_;
    ReportTable table_;
    platform::report::DataBand* rows_ = nullptr;
};

} // namespace quenta::reports
