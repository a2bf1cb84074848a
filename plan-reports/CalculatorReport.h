#pragma once
#include "ReportForm.h"
#include "chart/ChartData.h"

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
// from calcmgr.sum, the client block from client.dat.
class TfrmCalcMgrRpt : public ReportForm {
public:
    // Reads client.dat from the exchange folder; throws when it is missing or short.
    TfrmCalcMgrRpt(int calculator, std::filesystem::path exchangeFolder);
    // Loads the report settings, applies the page footer and takes the shade colour.
    void SetUp();

private:
    // Before the pages are generated: reads calcmgr.sum and fills the page.
    void QuickRep1BeforePrint();

    int calculator_;
    std::filesystem::path exchangeFolder_;
    std::vector<std::string> clientLines_;
    QColor shadeColor_;
};

} // namespace quenta::reports
