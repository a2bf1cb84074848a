/*
 * Projects how a fixed monthly deposit grows year by year at an annual percentage rate, and writes
 * the yearly values to wealth.dat in the exchange folder. It also builds the lines of taglist.dat
 * from the client's details and the payoff summary. WriteWealthFile returns the last projected
 * year's value, which fits the accelWealth argument of TagListLines and WriteTagList.
 */
#include "WealthProjection.h"

#include "AppPaths.h"
#include "ExchangeText.h"
#include "PayoffMath.h"
#include "Strstuff.h"

#include <cmath>
#include <limits>

namespace quenta {

// Future value of equal monthly deposits: deposit times ((1 + i)^n - 1) / i, where i is the annual
// rate divided by 100 and by 12, and n comes from months. The power is computed as exp(n·log(1 +
// i)) and the result is cut toward zero; for example, 100 a month at 12 % over 12 months gives
// about 1268.25, cut to 1268.
std::int64_t FutureValue(std::int64_t deposit, std::int64_t months, double wealthRate) {
    const double i = Store(static_cast<Ext>(wealthRate) / 100 / 12);
    const Ext e = static_cast<Ext>(months) / 12 * 12;
    const Ext growth = std::exp(e * std::log(1 + static_cast<Ext>(i)));
    const Ext value = std::trunc((growth - 1) / i * deposit);
    constexpr Ext kLimit = 9223372036854775807.0L;
    // Values beyond the int64 range saturate to its limits instead of overflowing the cast.
    if (value >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    // A zero rate lands here: growth is 1, so (1 - 1) / 0 is NaN and the value returned is 0.
    if (value != value) {
        return 0;
    }
    return static_cast<std::int64_t>(value);
}

int WealthYears(std::int64_t normMonths, std::int64_t accelMonths) {
    const std::int64_t years = SubMoney(normMonths, accelMonths) / 12;
    if (years > 30) {
        return 30;
    }
    if (years < 10) {
        return 10;
    }
    return static_cast<int>(years);
}

std::vector<std::int64_t> WealthProjection(std::int64_t deposit, double wealthRate,
                                           std::int64_t normMonths, std::int64_t accelMonths) {
    std::vector<std::int64_t> values;
    const int years = WealthYears(normMonths, accelMonths);
    // Year y's value is FutureValue over 12·y months, so the vector holds 10 to 30 entries, year 1
    // first.
    for (int y = 1; y <= years; ++y) {
        values.push_back(FutureValue(deposit, 12 * y, wealthRate));
    }
    return values;
}

std::int64_t WriteWealthFile(const std::filesystem::path& folder, const PayoffSummaryData& data,
                             double wealthRate) {
    EnsureExchangeFolder(folder);
    const std::vector<std::int64_t> values =
        WealthProjection(data.PaymentsPlusPledge, wealthRate, data.NormMonths, data.AccelMonths);
    std::vector<std::string> lines;
    for (std::int64_t v : values) {
        lines.push_back(std::to_string(v));
    }
    WriteExchangeFile(folder / "wealth.dat", lines);
    // back() is valid because WealthYears never returns fewer than 10 years.
    return values.back();
}

std::vector<std::string> TagListLines(const ClientInfo& client, const PayoffSummaryData& data,
                                      std::int64_t accelWealth) {
    // info is indexed up to 12, so InfoSumLines must yield at least 13 lines.
    const std::vector<std::string> info = InfoSumLines(data);
    const std::string& c = data.currency;
    // The order of these 14 entries is the order of the lines in taglist.dat.
    return {
        client.ClientFirstName,
        client.ClientLastName,
        client.ClientMiddleInitial,
        client.ClientTitle,
        CurrencyIntText(c, accelWealth),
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
                  const PayoffSummaryData& data, std::int64_t accelWealth) {
    EnsureExchangeFolder(folder);
    WriteExchangeFile(folder / "taglist.dat", TagListLines(client, data, accelWealth));
}

} // namespace quenta
