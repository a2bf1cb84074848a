/*
 * Builds the list of plan reports. Each entry pairs a report kind with the exchange files it needs
 * and a factory that makes its form from a report context. The list is built on the first call and
 * kept for the rest of the run, so the span it returns stays valid.
 */
#include "plan-reports/PlanReportList.h"

#include "plan-reports/BudgetReport.h"
#include "plan-reports/CalculatorReport.h"
#include "plan-reports/DebtAnalysisReport.h"
#include "plan-reports/FinancialProfileReport.h"
#include "plan-reports/PaymentBalanceReport.h"
#include "plan-reports/PayoffSummaryReports.h"
#include "plan-reports/ProgressReviewReport.h"
#include "plan-reports/StrategyComparisonReport.h"

namespace quenta::reports {
namespace {

// The extra constructor arguments are captured by value, so every call of the returned function
// builds a new form from the context plus the same arguments. For example,
// Factory<TfrmPmtBalRpt>(std::uint8_t{1}) yields forms built as TfrmPmtBalRpt(context, 1).
template <class Form, class... Args> auto Factory(Args... args) {
    return [=](const ReportContext& context) -> std::unique_ptr<ReportForm> {
        return std::make_unique<Form>(context, args...);
    };
}

// These are the files that every year-by-year table report reads, ahead of its twelve month files.
const std::vector<std::string> kTableFiles = {"Year01.TXT", "Year02.TXT", "CName.TXT", "info.sum",
                                              "client.dat"};

// Appends one file per month to kTableFiles, month first: MonthFiles("PMT.TXT") ends with
// "JANPMT.TXT" through "DECPMT.TXT", 17 names in all.
std::vector<std::string> MonthFiles(const char* suffix) {
    std::vector<std::string> files = kTableFiles;
    for (const char* m :
         {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}) {
        files.push_back(std::string(m) + suffix);
    }
    return files;
}

// Both payoff summaries share these eight files. events.sum is not listed because the form reads
// it only when it is there.
const std::vector<std::string> kSummaryFiles = {"cname.sum", "apr.sum", "bal.sum",    "pmt.sum",
                                                "min.sum",   "int.sum", "client.dat", "info.sum"};

} // namespace

// The budget entry lists no files.
std::span<const ReportEntry> PlanReports() {
    static const std::vector<ReportEntry> entries = {
        {"budget", {}, Factory<TfrmBudget>()},
        {"payment", MonthFiles("PMT.TXT"), Factory<TfrmPmtBalRpt>(std::uint8_t{0})},
        {"balance", MonthFiles("BAL.TXT"), Factory<TfrmPmtBalRpt>(std::uint8_t{1})},
        {"analysis", {"analysis.sum", "client.dat"}, Factory<TfrmDebtAnalysisRpt>()},
        {"calc", {"calcmgr.sum", "client.dat"}, Factory<TfrmCalcMgrRpt>()},
        {"summary1", kSummaryFiles, Factory<TfrmSummaryRpt>()},
        {"summary2", kSummaryFiles, Factory<TfrmSummaryRpt2>()},
        {"profile",
         {"client.dat", "info.sum", "taglist.dat", "wealth.dat"},
         Factory<TfrmWealthBuild>()},
        {"compare", {"compare.sum", "client.dat"}, Factory<TfrmStrategyComparisonRpt>()},
        {"review", {"review.sum", "client.dat"}, Factory<TfrmProgressReviewRpt>()},
    };
    return entries;
}

} // namespace quenta::reports
