/*
 * Runs the reduction model's set-up or recalculation behind a fresh progress line and turns the
 * model's refusal message or an over-long schedule into a kExitRefused error.
 */
#include "cli/ReductionSetUp.h"

#include "cli/ProgressLine.h"

namespace quenta::cli {

void RefuseNeverEnding(const ReductionModel& model) {
    if (const auto why = model.refusal()) {
        throw CliError(kExitRefused, *why);
    }
}

void SetUpOrRefuse(ReductionModel& model) {
    // Being local, the line is wiped by its destructor even when RefuseNeverEnding throws, before
    // the error is printed.
    ProgressLine progress;
    model.setUp(progress.reductionObservers());
    RefuseNeverEnding(model);
}

void RecalculateOrRefuse(ReductionModel& model) {
    ProgressLine progress;
    model.recalculate(progress.reductionObservers());
    RefuseNeverEnding(model);
}

void RefuseScheduleTooLong(const ReductionModel& model) {
    if (model.scheduleTooLong()) {
        throw CliError(kExitRefused, ScheduleTooLongText(model.accel().AccelMonths));
    }
}

} // namespace quenta::cli
