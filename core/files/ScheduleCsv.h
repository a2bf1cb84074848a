#pragma once
#include "core/payoff/AccelSchedule.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quenta {

enum class ScheduleFigures { Payments, Balances };

// The accelerated payoff month by month as CSV (UTF-8, CR LF): a header row "Month", one
// column per creditor in payoff order (a name that starts as a formula does behind an
// apostrophe, as GuardedCell writes it) and "Total"; then a row per month ("Jan 2027") with the
// amounts written with a point and two decimals, without thousands separators.
std::string ScheduleCsv(const std::vector<std::string>& names, const AccelSchedule& schedule,
                        const std::function<std::string(std::int64_t)>& monthLabel,
                        ScheduleFigures figures);

} // namespace quenta
