/*
 * Projects what the plan's monthly outlay would grow to if it were saved, and writes the exchange
 * files wealth.dat and taglist.dat. WriteWealthFile passes the summary's payments-plus-pledge and
 * both payoff lengths to WealthProjection, which calls FutureValue once for each whole year up to
 * WealthYears. The last value is what TagListLines expects as accelWealth. Both writers call
 * EnsureExchangeFolder before writing.
 */
#include "core/payoff/WealthProjection.h"

#include "core/files/AppPaths.h"
#include "core/files/ExchangeText.h"
#include "core/payoff/PayoffMath.h"
#include "core/plan/MoneyText.h"

#include <cmath>

namespace quenta {

long double FutureValue(std::int64_t deposit, std::int64_t months, double wealthRate) {
    // A zero rate gives i = 0, so the division below becomes 0/0 and the isfinite check returns 0.
    const double i = Store(static_cast<Ext>(wealthRate) / 100 / 12);
    // The division runs in extended precision rather than on integers, so e is not rounded down to
    // whole years: 30 months stay about 30, not 24.
    const Ext e = static_cast<Ext>(months) / 12 * 12;
    const Ext growth = std::exp(e * std::log(1 + static_cast<Ext>(i)));
    // Example: a deposit of 100 for 12 months at 12% gives i = 0.01 and growth about 1.126825, and
    // 0.126825 / 0.01 × 100 = 1268.25, truncated to 1268.
    const Ext value = std::trunc((growth - 1) / i * deposit);
    return std::isfinite(value) ? value : 0;
}

int WealthYears(std::int64_t normMonths, std::int64_t accelMonths) {
    // Example: 300 normal and 120 accelerated months differ by 180, which gives 15 years; integer
    // division drops part years.
    const std::int64_t years = SubMoney(normMonths, accelMonths) / 12;
    if (years > 30) {
        return 30;
    }
    if (years < 10) {
        return 10;
    }
    return static_cast<int>(years);
}

std::vector<long double> WealthProjection(std::int64_t deposit, double wealthRate,
                                          std::int64_t normMonths, std::int64_t accelMonths) {
    std::vector<long double> values;
    const int years = WealthYears(normMonths, accelMonths);
    for (int y = 1; y <= years; ++y) {
        values.push_back(FutureValue(deposit, 12 * y, wealthRate));
    }
    return values;
}

long double WriteWealthFile(const std::filesystem::path& folder, const PayoffSummaryData& data,
                            double wealthRate) {
    EnsureExchangeFolder(folder);
    const std::vector<long double> values =
        WealthProjection(data.PaymentsPlusPledge, wealthRate, data.NormMonths, data.AccelMonths);
    std::vector<std::string> lines;
    for (long double v : values) {
        lines.push_back(WholeNumberText(v));
    }
    WriteExchangeFile(folder / "wealth.dat", lines);
    // WealthYears never returns less than 10, so values always has an element for back().
    return values.back();
}

std::vector<std::string> TagListLines(const ClientInfo& client, const PayoffSummaryData& data,
                                      long double accelWealth) {
    const std::vector<std::string> info = InfoSumLines(data);
    const std::string& c = data.currency;
    return {
        client.ClientFirstName,
        client.ClientLastName,
        client.ClientMiddleInitial,
        client.ClientTitle,
        c + GroupedWholeText(accelWealth),
        info[8],  // accelerated interest
        info[4],  // normal interest
        info[11], // money saved
        info[10], // accelerated months
        info[6],  // normal months
        info[12], // months saved
        CurrencyIntText(c, data.LossPerMonth),
        CurrencyIntText(c, data.LossPerYear),
        TimeSavedLongText(SubMoney(data.NormMonths, data.AccelMonths)),
    };
}

void WriteTagList(const std::filesystem::path& folder, const ClientInfo& client,
                  const PayoffSummaryData& data, long double accelWealth) {
    EnsureExchangeFolder(folder);
    WriteExchangeFile(folder / "taglist.dat", TagListLines(client, data, accelWealth));
}

} // namespace quenta
