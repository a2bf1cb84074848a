#include "core/files/PlanExchangeFiles.h"

#include "core/files/AppPaths.h"
#include "core/files/ExchangeText.h"
#include "core/payoff/PayoffMath.h"
#include "core/plan/MoneyText.h"

#include <algorithm>
#include <array>

namespace quenta {

std::string StrategyName(int strategy) {
    static const char* const kNames[7] = {"Annual Percentage Rate", "Quick Elimination",
                                          "Custom Arrangement",     "Lowest Balance First",
                                          "Highest Balance First",  "Lowest Payment First",
                                          "Highest Payment First"};
    return kNames[strategy >= 0 && strategy < 7 ? strategy : 2];
}

std::string StrategyLine(int strategy) {
    return "Payoff Strategy:  " + StrategyName(strategy);
}

std::string TimeSavedShortText(std::int64_t monthsSaved) {
    const std::int64_t y = monthsSaved / 12;
    const std::int64_t m = monthsSaved % 12;
    std::string text;
    if (y == 1) {
        text = "1 Yr";
    } else if (y != 0) {
        text = std::to_string(y) + " Yrs";
    }
    if (m == 1) {
        text += " 1 Mo";
    } else if (m != 0) {
        text += " " + std::to_string(m) + " Mos";
    }
    return text;
}

std::string TimeSavedLongText(std::int64_t monthsSaved) {
    const std::int64_t y = monthsSaved / 12;
    const std::int64_t m = monthsSaved % 12;
    std::string text;
    if (y == 1) {
        text = "1 year";
    } else if (y != 0) {
        text = std::to_string(y) + " years";
    }
    if (m == 1) {
        text += " and 1 month";
    } else if (m != 0) {
        text += " and " + std::to_string(m) + " months";
    }
    return text;
}

std::vector<std::string> InfoSumLines(const PayoffSummaryData& d) {
    const std::string& c = d.currency;
    // The months saved come from the month counts themselves, never from their texts, which
    // carry thousands commas from 1,000 months on.
    const std::int64_t monthsSaved = SubMoney(d.NormMonths, d.AccelMonths);
    return {
        StrategyLine(d.strategy),
        "Pledge Money:  " + d.pledgeMoneyField,
        "Start Month:  " + d.startMonthField,
        MonthLabel(d.NormMonths, d.startMonth, d.startYear),
        CurrencyIntText(c, d.NormInterest),
        CurrencyIntText(c, d.NormPaid),
        IntText(d.NormMonths),
        MonthLabel(d.AccelMonths, d.startMonth, d.startYear),
        CurrencyIntText(c, d.AccelInterest),
        CurrencyIntText(c, d.AccelPaid),
        IntText(d.AccelMonths),
        CurrencyIntText(c, SubMoney(d.NormPaid, d.AccelPaid)),
        IntText(monthsSaved),
        TimeSavedShortText(monthsSaved),
        d.pmtsPlusPledgeField,
        std::to_string(d.NormInterest),
        std::to_string(d.AccelInterest),
        std::to_string(d.NormMonths),
        std::to_string(d.AccelMonths),
    };
}

void WritePayoffSummary(const std::filesystem::path& folder, const PayoffSummaryData& d) {
    EnsureExchangeFolder(folder);
    WriteExchangeFile(folder / "info.sum", InfoSumLines(d));
    std::vector<std::string> names, aprs, balances, payments, minimums, interests;
    for (const PayoffSummaryRow& row : d.rows) {
        names.push_back(row.name);
        aprs.push_back(MoneyText(row.apr));
        balances.push_back(MoneyText(row.balance));
        payments.push_back(MoneyText(row.payment));
        minimums.push_back(MoneyText(row.minimum));
        interests.push_back(MoneyText(row.normInterest));
    }
    WriteExchangeFile(folder / "cname.sum", names);
    WriteExchangeFile(folder / "apr.sum", aprs);
    WriteExchangeFile(folder / "bal.sum", balances);
    WriteExchangeFile(folder / "pmt.sum", payments);
    WriteExchangeFile(folder / "min.sum", minimums);
    WriteExchangeFile(folder / "int.sum", interests);
}

void WritePaymentTables(const std::filesystem::path& folder, const std::vector<std::string>& names,
                        const AccelSchedule& schedule, int startMonth, int startYear) {
    static const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::size_t n = names.size();
    const std::int64_t total = schedule.debts() == static_cast<int>(n) ? schedule.months() : 0;
    std::vector<bool> finished(n, false);
    std::vector<bool> finishedThisYear(n, false);
    std::vector<std::array<std::string, 12>> paymentCells(n);
    std::vector<std::array<std::string, 12>> balanceCells(n);
    std::vector<std::string> year01, year02, cname;
    std::array<std::vector<std::string>, 12> paymentLines, balanceLines;
    std::string rememberedYear;
    std::int64_t cursor = 1; // the next month record
    // Months before the start month in the first year lie outside the plan.
    const int firstMonth = std::clamp(startMonth, 1, 13);
    for (std::int64_t yearIndex = 0;; ++yearIndex) {
        const std::string yearText = std::to_string(startYear + yearIndex);
        const int from = yearIndex == 0 ? firstMonth : 1;
        for (int month = 0; month < 12; ++month) {
            for (std::size_t i = 0; i < n; ++i) {
                if (month + 1 < from) {
                    paymentCells[i][month] = "***";
                    balanceCells[i][month] = "***";
                } else if (cursor <= total) {
                    const MonthRecord record = schedule[cursor];
                    paymentCells[i][month] = IntText(record.payment[i]);
                    balanceCells[i][month] = IntText(record.balance[i]);
                    if (record.balance[i] == 0) {
                        finishedThisYear[i] = true;
                    }
                } else {
                    paymentCells[i][month] = "***";
                    balanceCells[i][month] = "***";
                }
            }
            if (month + 1 >= from && cursor <= total) {
                ++cursor;
            }
        }
        const bool lastYear = cursor > total;
        for (std::size_t i = 0; i < n; ++i) {
            if (finished[i]) {
                continue;
            }
            if (yearText != rememberedYear) {
                rememberedYear = yearText;
                year01.push_back(yearText);
            }
            year02.push_back(yearText);
            cname.push_back(names[i]);
            for (int month = 0; month < 12; ++month) {
                paymentLines[month].push_back(paymentCells[i][month]);
                balanceLines[month].push_back(balanceCells[i][month]);
            }
        }
        finished = finishedThisYear;
        if (lastYear) {
            break;
        }
    }
    EnsureExchangeFolder(folder);
    for (int month = 0; month < 12; ++month) {
        WriteExchangeFile(folder / (std::string(kMonths[month]) + "PMT.TXT"), paymentLines[month]);
        WriteExchangeFile(folder / (std::string(kMonths[month]) + "BAL.TXT"), balanceLines[month]);
    }
    WriteExchangeFile(folder / "Year01.TXT", year01);
    WriteExchangeFile(folder / "Year02.TXT", year02);
    WriteExchangeFile(folder / "CName.TXT", cname);
}

} // namespace quenta
