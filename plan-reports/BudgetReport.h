#pragma once
#include "report-common/ReportForm.h"

namespace quenta::reports {

// The one-page guide to the 10-20-70 budget: fixed texts with the footer lines of the report
// settings.
class TfrmBudget : public ReportForm {
public:
    explicit TfrmBudget(const ReportContext& context = {});
};

} // namespace quenta::reports
