#include "ReductionSetUp.h"

namespace quenta::cli {

void RefuseNeverEnding(const ReductionModel& model) {
    if (const auto& debt = model.neverEnding()) {
        throw CliError(kExitRefused, NeverEndingText(*debt));
    }
}

void SetUpOrRefuse(ReductionModel& model) {
    model.setUp();
    RefuseNeverEnding(model);
}

} // namespace quenta::cli
