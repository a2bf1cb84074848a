#pragma once
#include "core/plan/MoneyText.h"

#include <cstdint>
#include <string_view>

namespace quenta::reports {

// The number-text helpers of the plan reports: MoneyToFloat, MoneyText and IntText are the
// program's own (core/plan/MoneyText.h); MoneyToInt reads a table cell.
using quenta::IntText;
using quenta::MoneyText;
using quenta::MoneyToFloat;

// Removes every comma and blank, then reads a signed whole number. A cell without one
// ("***") counts 0; reading stops at the first character that cannot continue the number,
// and a number beyond 32 bits counts 0 as well.
std::int32_t MoneyToInt(std::string_view text);

} // namespace quenta::reports
