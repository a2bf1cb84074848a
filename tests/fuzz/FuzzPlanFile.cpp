// A plan file: read, the main screen's round trip, payoff, target and debt analysis.
#include "core/analysis/DebtAnalysis.h"
#include "core/payoff/ReductionModel.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/PlanRecord.h"
#include "core/plan/PlanState.h"
#include "tests/fuzz/FuzzInput.h"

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
