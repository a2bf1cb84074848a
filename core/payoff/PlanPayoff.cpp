/*
 * Readies g.PlanBuffer through PrepareSortedPlan with the optional strategy and sets its pledge if
 * one is requested, so the ReductionModel built afterwards over that buffer sees both.
 */
#include "core/payoff/PlanPayoff.h"

#include "core/plan/PlanLoading.h"
#include "core/plan/Real6.h"

namespace quenta {

ReductionModel RunPlanPayoff(Globals& g, const PlanPayoffRequest& request,
                             const ReductionModel::Observers& observers) {
    PrepareSortedPlan(g, request.strategy);
    if (request.pledge) {
        g.PlanBuffer.setPledge(DoubleToReal6(static_cast<double>(*request.pledge)));
    }
    ReductionModel model(g.PlanBuffer, "$", g.Events);
    model.keepSchedule(request.keepSchedule);
    model.setUp(observers);
    return model;
}

} // namespace quenta
