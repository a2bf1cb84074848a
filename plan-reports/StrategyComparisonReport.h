#pragma once
#include "core/comparison/ComparisonFile.h"
#include "report-common/ReportForm.h"
#include "report-common/ReportTable.h"

#include <string>
#include <vector>

namespace quenta::reports {

// The strategy comparison: for each pledge a table of the seven strategies with the debt-free
// date, months, interest and interest saved (the best row marked), then the chart of the
// total owed month by month for the normal payoff and the chosen strategy. The pages after the
// first carry the client, the date and the title in their page header.
class TfrmStrategyComparisonRpt : public ReportForm {
public:
    // Reads compare.sum and client.dat; throws naming a missing or damaged file.
    explicit TfrmStrategyComparisonRpt(const ReportContext& context);

private:
    void buildTitle();
    void buildPageHeader();
    void buildRows();
    void buildChart();
    bool DetailLineNeedData();

    ComparisonTexts texts_;
    std::vector<std::string> client_;
    std::size_t next_ = 0; // the next row: pledge * rows + strategy
    std::size_t pledge_ = 0;
    int lineNumber_ = 1;
    QColor shade_;
    ReportTable table_;
    platform::report::DataBand* rows_ = nullptr;
};

} // namespace quenta::reports
