#pragma once
#include "core/files/PlanExchangeFiles.h"
#include "core/plan/PlanState.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quenta {

// The value of depositing `deposit` at the end of each of `months` months at the monthly rate
// wealthRate / 100 / 12, truncated to a whole number. Computed in extended precision and kept
// there: a high outlay at a high rate goes beyond the 64-bit range, and the files print the
// value with all its digits.
long double FutureValue(std::int64_t deposit, std::int64_t months, double wealthRate);

// The years projected: the whole years the accelerated plan saves, held to 10..30.
int WealthYears(std::int64_t normMonths, std::int64_t accelMonths);

// The lines of wealth.dat: the future value after 1, 2, ... years.
std::vector<long double> WealthProjection(std::int64_t deposit, double wealthRate,
                                          std::int64_t normMonths, std::int64_t accelMonths);

// Writes wealth.dat for the monthly outlay of the plan; returns the last value (the wealth
// the profile quotes).
long double WriteWealthFile(const std::filesystem::path& folder, const PayoffSummaryData& data,
                            double wealthRate);

// The 14 placeholder values of taglist.dat, in file order.
std::vector<std::string> TagListLines(const ClientInfo& client, const PayoffSummaryData& data,
                                      long double accelWealth);
void WriteTagList(const std::filesystem::path& folder, const ClientInfo& client,
                  const PayoffSummaryData& data, long double accelWealth);

} // namespace quenta
