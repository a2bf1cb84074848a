#pragma once
// The exports of the report library tavixrpp, imported by the planner by name. Each returns
// only after its report's preview window has been closed.

#if defined(TAVIXRPP_BUILDING)
#define TAVIXRPP_EXPORT __attribute__((visibility("default")))
#else
#define TAVIXRPP_EXPORT
#endif

extern "C" {
// The 10-20-70 budget guide.
TAVIXRPP_EXPORT void PrintBudget();
// The debt analysis report, from client.dat and analysis.sum in the exchange folder.
TAVIXRPP_EXPORT void DebtAnalysisReport();
}
