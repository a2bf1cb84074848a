#pragma once
#include "report-common/ReportForm.h"

namespace quenta::reports {

// The blank client worksheet: one page of boxes on which a counsellor writes down a client's
// details and up to thirty debts by hand. It uses no plan data and no report settings.
class TfrmWorkSheet : public ReportForm {
public:
    explicit TfrmWorkSheet(const ReportContext& context = {});

    static constexpr int kRows = 30;
};

} // namespace quenta::reports
