#pragma once
#include "report-common/ReportFiles.h"
#include "report-common/ReportForm.h"
#include "report-common/ReportTable.h"

#include <optional>
#include <string>
#include <vector>

namespace quenta::reports {

// "(25 Yrs  4 Mos)", "(1 Yr)", "(  5 Mos)": a number of months as years and months.
std::string YearsAndMonthsText(long long months);

// Payoff Summary I: the creditors in payoff order with their starting figures and totals, and
// the results of the normal payoff. Payoff Summary II (`accelerated`) adds the plan settings
// under the date and a box with the accelerated payoff and what it saves.
class TfrmSummaryRpt : public ReportForm {
public:
    // Reads cname.sum, apr.sum, bal.sum, pmt.sum, min.sum, int.sum, client.dat, info.sum and
    // events.sum when there is one;
    // throws naming a missing or short file, and a ReportNotice when there is no creditor.
    explicit TfrmSummaryRpt(const ReportContext& context, bool accelerated = false);

private:
    void buildTitle();
    void buildRows();
    void buildTotals();
    void buildEvents();
    void QuickRep1BeforePrint(bool& print);
    bool DetailLineNeedData();

    bool accelerated_;
    std::vector<std::string> names_, aprs_, balances_, payments_, minimums_, interests_;
    std::vector<std::string> client_, info_;
    std::size_t row_ = 0;
    int lineNumber_ = 1;
    double balanceTotal_ = 0;
    double paymentTotal_ = 0;
    QColor shade_;
    ReportTable table_;
    platform::report::Band* title_ = nullptr;
    platform::report::DataBand* rows_ = nullptr;
    platform::report::Band* totals_ = nullptr;

    std::optional<EventsSummary> events_;
    std::size_t eventRow_ = 0;
    std::size_t warningRow_ = 0;
    int eventLineNumber_ = 1;
    ReportTable eventTable_;
};

// Payoff Summary II: the layout of Payoff Summary I with the plan settings and the
// accelerated payoff.
class TfrmSummaryRpt2 : public TfrmSummaryRpt {
public:
    explicit TfrmSummaryRpt2(const ReportContext& context) : TfrmSummaryRpt(context, true) {}
};

} // namespace quenta::reports
