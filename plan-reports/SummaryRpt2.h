#pragma once
#include "SummaryRpt.h"

namespace quenta::reports {

// Payoff Summary II: the layout of Payoff Summary I with the plan settings and the
// accelerated payoff.
class TfrmSummaryRpt2 : public TfrmSummaryRpt {
public:
    explicit TfrmSummaryRpt2(const ReportContext& context) : TfrmSummaryRpt(context, true) {}
};

} // namespace quenta::reports
