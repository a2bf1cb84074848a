#pragma once
#include "report-common/ReportForm.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenta::reports {

// The whole amount after the last currency sign ("$" or the pound sign) of an analysis.sum
// line, commas dropped: "Statement Payment Plus $1,000" gives 1000. 0 when there is none.
std::int32_t AmountAfterCurrencySign(std::string_view line);

// The sentences under the four scenario blocks, from the lines of analysis.sum.
std::vector<std::string> ExplanationTexts(const std::vector<std::string>& summaryLines);

// The one-page debt analysis report: the debt's figures and the four payment scenarios of
// analysis.sum, with the client block of client.dat.
class TfrmDebtAnalysisRpt : public ReportForm {
public:
    // Reads client.dat and analysis.sum from the context's exchange folder; throws
    // std::runtime_error naming the file when one is missing or too short.
    explicit TfrmDebtAnalysisRpt(const ReportContext& context);

private:
    void build();
    void fill();

    std::vector<std::string> clientLines_;
    std::vector<std::string> summaryLines_;
};

} // namespace quenta::reports
