#pragma once
#include "platform/chart/ChartData.h"
#include "report-common/ReportForm.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quenta::reports {

// The digits and points of a text, in order, read as a number ("$12,345.67" gives 12345.67);
// -1 when the text holds none.
double NumberFromText(std::string_view text);

// The pie of the calculator report for calculator 1..7 from the 19 lines of calcmgr.sum: its
// title and two slices. Calculator 2 has none (an empty description).
platform::chart::ChartData CalculatorPie(int calculator, const std::vector<std::string>& lines);

// The one-page calculator report: the inputs and results of the calculator last computed, with
// a pie that splits the total into its two parts, or the price range advice. The texts come
// from calcmgr.sum, the client block from client.dat. The calculator is the context's option.
class TfrmCalcMgrRpt : public ReportForm {
public:
    // Reads client.dat and calcmgr.sum; throws naming a file that is missing or short.
    explicit TfrmCalcMgrRpt(const ReportContext& context);

    int calculator() const { return calculator_; }

private:
    // Before the pages are generated: puts the lines of calcmgr.sum into their places.
    void QuickRep1BeforePrint();

    int calculator_;
    std::vector<std::string> clientLines_;
    std::vector<std::string> summaryLines_;
    QColor shadeColor_;
};

} // namespace quenta::reports
