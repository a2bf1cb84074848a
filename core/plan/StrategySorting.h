#pragma once
#include "core/plan/PlanRecord.h"

#include <cstdint>

namespace quenta {

// The sorts reorder rows 1..n of the record in place (n its creditor count); a count below
// 2 leaves it untouched.
void SwapEntries(PlanRecord& record, int k);
void SortByApr(PlanRecord& record);
void SortQuick(PlanRecord& record);
void SortLowBalance(PlanRecord& record);
void SortHighBalance(PlanRecord& record);
void SortLowPayment(PlanRecord& record);
void SortHighPayment(PlanRecord& record);
// The routine of the strategy; Custom (2) and unknown values leave the order alone.
void SortByStrategy(PlanRecord& record, std::uint8_t strategy);

} // namespace quenta
