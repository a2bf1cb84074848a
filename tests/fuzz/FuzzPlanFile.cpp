// A plan file: read, the main screen's round trip, payoff, target and debt analysis.
#include "DebtAnalysis.h"
#include "FuzzInput.h"
#include "PlanLoading.h"
#include "PlanRecord.h"
#include "PlanState.h"
#include "ReductionModel.h"

#include <exception>

using namespace quenta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::AsFile("plan.qnta", data, size);
    if (!IsPlanFile(path)) {
        return 0;
    }
    try {
        Globals g;
        OpenPlanFile(g, path);
        PrepareSortedPlan(g);
        ReductionModel model(g.PlanBuffer, "$");
        model.setUp();
        if (!model.refusal()) {
            model.clickMonthCounter(model.monthCounter().maximum);
            model.recalculate();
        }
        DebtAnalysis analysis;
        analysis.AnalysisPlan = g.PlanBuffer;
        for (int debt = 1; debt <= std::min(g.CreditorCount, 3); ++debt) {
            analysis.AnalysisDebt = debt;
            RunAllScenarios(analysis);
        }
        WritePlanFile(path, g.PlanBuffer);
    } catch (const std::exception&) {
        // Refusals with a message are fine; crashes and hangs are not.
    }
    return 0;
}
