#pragma once
// The exports of the report library tavixrpp, imported by the planner by name. Each returns
// only after its report's preview window has been closed. Each reads the report exchange
// files that the planner wrote into the exchange folder of the data folder; a missing or
// short file is shown in an error box and no preview opens (the call still returns normally).

#include <cstdint>

#if defined(TAVIXRPP_BUILDING)
#define TAVIXRPP_EXPORT __attribute__((visibility("default")))
#else
#define TAVIXRPP_EXPORT
#endif

extern "C" {
// The 10-20-70 budget guide.
TAVIXRPP_EXPORT void PrintBudget();
// The calculator report of calculator 1..7, from client.dat and calcmgr.sum in the exchange
// folder.
TAVIXRPP_EXPORT void CalcManagerReport(std::int32_t calculator);
// The year-by-year table of the accelerated plan: kind 0 the Monthly Payment Schedule, any
// other kind the Monthly Balance Report.
TAVIXRPP_EXPORT void PmtBalReport(unsigned char kind);
// The debt analysis report of one debt, from analysis.sum.
TAVIXRPP_EXPORT void DebtAnalysisReport();
// Payoff Summary I: the creditors with their totals and the normal payoff.
TAVIXRPP_EXPORT void SummaryReport();
// Payoff Summary II: Summary I with the plan settings and the accelerated payoff.
TAVIXRPP_EXPORT void SummaryReport2();
// The Personal Financial Profile. The currency symbol is one Windows-1252 character ('$' or
// '\xA3' for the pound sign); the wealth-building rate is in per cent a year (0.01 to 99.99).
TAVIXRPP_EXPORT void WealthBuilder(char currencySymbol, double wealthRate);
// The strategy comparison: every payoff strategy at several pledges, with a chart of the
// total owed (compare.sum and client.dat).
TAVIXRPP_EXPORT void StrategyComparisonReport();
// The progress review of a follow-up visit: planned against actual balances, ahead or
// behind, and the chart of the totals across the reviews (review.sum and client.dat).
TAVIXRPP_EXPORT void ProgressReviewReport();
}
