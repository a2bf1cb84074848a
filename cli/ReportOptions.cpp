/*
 * Reads the currency and wealth-rate options used by the reports and rejects any other value with
 * an error.
 */
#include "cli/ReportOptions.h"

#include "core/files/Prefs.h"
#include "core/plan/MoneyText.h"
#include "core/plan/Real6.h"

namespace quenta::cli {

std::string CurrencyOption(const CliArgs& args) {
    const auto text = args.option("--currency");
    if (!text || *text == "$") {
        return std::string(kDollarSign);
    }
    if (*text == kPoundSign || *text == "\xA3") {
        return std::string(kPoundSign);
    }
    throw CliError(kExitUsage, "--currency must be $ or \xC2\xA3, not \"" + *text + "\"");
}

double WealthRateOption(const CliArgs& args) {
    const auto text = args.option("--wealth-rate");
    if (!text) {
        return ProgramPrefs::Defaults().wealthRate();
    }
    const double value = ReadPlainDecimal(*text);
    // Written negated so that a value that is not a number also fails; out of range is a refusal,
    // not a usage error.
    if (!(value >= 0.01 && value <= 99.99)) {
        throw CliError(kExitRefused, "Please enter a number between 0.01 and 99.99");
    }
    // Rounded to cents and passed through the stored format so the rate equals what a saved one
    // reads back, e.g. 5.678 gives 5.68.
    return Real6ToDouble(DoubleToReal6(RoundCents(value)));
}

} // namespace quenta::cli
