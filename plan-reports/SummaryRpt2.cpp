/*
 * Runs the "summary2" entry of the plan report list.
 */
#include "SummaryRpt2.h"

#include "PlanReportList.h"
#include "tavixrpp.h"

extern "C" void SummaryReport2() {
    quenta::reports::RunReportExport(quenta::reports::PlanReports(), "summary2");
}
