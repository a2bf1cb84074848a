#pragma once
#include "cli/CliCommand.h"

#include <string>

namespace quenta::cli {

// --currency: "$" (the default) or "£" (UTF-8 or the Windows-1252 byte); the symbol as UTF-8.
std::string CurrencyOption(const CliArgs& args);
// --wealth-rate: as the interest rate dialog stores it, 0.01 to 99.99 with two decimals; the
// program's default when absent.
double WealthRateOption(const CliArgs& args);

} // namespace quenta::cli
