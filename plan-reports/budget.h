#pragma once
#include "ReportForm.h"

namespace quenta::reports {

// The one-page guide to the 10-20-70 budget: fixed texts with the footer lines of the report
// settings.
class TfrmBudget : public ReportForm {
public:
    TfrmBudget();
    // Loads the report settings and applies the page footer.
    void SetUp();
};

} // namespace quenta::reports
