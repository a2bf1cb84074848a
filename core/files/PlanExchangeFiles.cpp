/*
 * Turns a plan's figures into the line files its printed reports read: info.sum, one .sum file per
 * creditor column, events.sum, and month-by-month payment and balance tables. The *Lines and *Text
 * functions only build strings; WritePayoffSummary and WritePaymentTables create the folder and
 * pass each line list to WriteExchangeFile, one file after another. ParseEventsSum reads
 * events.sum back through a reader that counts lines, so a short or miscounted file fails naming
 * the line.
 */
#include "core/files/PlanExchangeFiles.h"

#include "core/files/AppPaths.h"
#include "core/files/ExchangeText.h"
#include "core/payoff/PayoffMath.h"
#include "core/plan/MoneyText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <system_error>

namespace quenta {

std::string StrategyName(int strategy) {
    static const char* const kNames[7] = {"Annual Percentage Rate", "Quick Elimination",
                                          "Custom Arrangement",     "Lowest Balance First",
                                          "Highest Balance First",  "Lowest Payment First",
                                          "Highest Payment First"};
    // Any value outside 0..6 falls back to index 2, so -1 or 9 both give "Custom Arrangement".
    return kNames[strategy >= 0 && strategy < 7 ? strategy : 2];
}

std::string StrategyLine(int strategy) {
    return "Payoff Strategy:  " + StrategyName(strategy);
}

// Example: 27 months gives "2 Yrs 3 Mos", 12 gives "1 Yr", 5 gives " 5 Mos" with a leading space,
// and 0 an empty string.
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

// Same split as the short form: 14 months gives "1 year and 2 months", 24 gives "2 years".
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
    // The reader of info.sum takes these 19 lines by position, so their order is the format. The
    // last four repeat figures through std::to_string, digits only, unlike the currency and
    // IntText lines.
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

std::vector<EventLine> EventLines(PlanEvents events, const std::string& currencySymbol) {
    // Taking events by value lets the sort leave the caller's list untouched.
    SortEvents(events);
    std::vector<EventLine> lines;
    lines.reserve(events.size());
    for (const PlanEvent& e : events) {
        lines.push_back({MonthLabel(1, e.month, e.year), PlanEventKindCaption(e.kind), e.creditor,
                         EventAmountText(e, currencySymbol)});
    }
    return lines;
}

std::vector<std::string> EventsSumLines(const PayoffSummaryData& d) {
    std::vector<std::string> lines;
    lines.push_back(std::to_string(d.events.size()));
    for (const EventLine& e : d.events) {
        lines.insert(lines.end(), {e.month, e.caption, e.creditor, e.amount});
    }
    lines.push_back(std::to_string(d.promoWarnings.size()));
    lines.insert(lines.end(), d.promoWarnings.begin(), d.promoWarnings.end());
    lines.push_back(std::to_string(d.lumpSumMonths.size()));
    for (const std::int64_t k : d.lumpSumMonths) {
        // Plan month k as a calendar month.
        const std::int64_t a = d.startMonth + k - 2; // months after January of the start year
        // Dividing (a - 11) / 12 rounds a negative a down, not toward zero. Example: start month
        // 11 of year Y, k = 3 gives a = 12, year Y+1, month 1; k = 0 with start month 1 gives a =
        // -1, year Y-1, month 12.
        const std::int64_t year = d.startYear + (a >= 0 ? a / 12 : (a - 11) / 12);
        const std::int64_t month = a - (year - d.startYear) * 12 + 1;
        lines.push_back(EventMonthText(static_cast<int>(year), static_cast<int>(month)));
    }
    return lines;
}

namespace {

// Reads the counted sections of events.sum in order.
class EventsSumReader {
public:
    // Only a reference is held, so the line vector must outlive the reader.
    explicit EventsSumReader(const std::vector<std::string>& lines) : lines_(lines) {}

    const std::string& next() {
        if (at_ >= lines_.size()) {
            // Moving at_ past the end makes the error name the line the file would have needed.
            ++at_; // the line that is missing
            fail("is missing: the file ends early");
        }
        return lines_[at_++];
    }
    std::size_t count(std::size_t linesEach) {
        const std::string& text = next();
        std::size_t n = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
        // Parsing into an unsigned count accepts digits only: a sign, a leading blank, trailing
        // text or an empty line fails.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) {
            fail("is not a count: \"" + text + "\"");
        }
        // Each counted entry takes linesEach lines: a count beyond the file is wrong.
        if (n > (lines_.size() - at_) / linesEach) {
            fail("counts more entries than the file holds");
        }
        return n;
    }
    [[noreturn]] void fail(const std::string& what) const {
        // at_ is the number of the line last read.
        throw std::runtime_error("Line " + std::to_string(at_) +
                                 " of the report file \"events.sum\" " + what + ".");
    }

private:
    const std::vector<std::string>& lines_;
    std::size_t at_ = 0;
};

} // namespace

EventsSummary ParseEventsSum(const std::vector<std::string>& lines) {
    EventsSumReader in(lines);
    EventsSummary s;
    // Sections are read in the order EventsSumLines writes them; lines after the last section are
    // not checked.
    for (std::size_t n = in.count(4); n > 0; --n) {
        EventLine e;
        e.month = in.next();
        e.caption = in.next();
        e.creditor = in.next();
        e.amount = in.next();
        s.events.push_back(std::move(e));
    }
    for (std::size_t n = in.count(1); n > 0; --n) {
        s.promoWarnings.push_back(in.next());
    }
    for (std::size_t n = in.count(1); n > 0; --n) {
        const std::string& text = in.next();
        const auto month = ParseEventMonth(text);
        if (!month) {
            in.fail("is not a month (YYYY-MM): \"" + text + "\"");
        }
        s.lumpSumMonths.push_back(*month);
    }
    return s;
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
    // Only a plan with events has the file: one without writes exactly what it always wrote.
    const std::filesystem::path events = folder / "events.sum";
    if (d.hasEventFigures()) {
        WriteExchangeFile(events, EventsSumLines(d));
    } else {
        // remove with an error_code reports no error for a file that is absent, so only a failed
        // delete throws.
        std::error_code ec;
        std::filesystem::remove(events, ec);
        if (ec) {
            throw std::system_error(ec, "Cannot remove \"" + events.string() + "\"");
        }
    }
}

void WritePaymentTables(const std::filesystem::path& folder, const std::vector<std::string>& names,
                        const AccelSchedule& schedule, int startMonth, int startYear) {
    static const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::size_t n = names.size();
    // A schedule whose debt count differs from names counts as empty: total 0 fills every cell
    // with "***" and the loop stops after one year.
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
            // All debts of one calendar month read the same record; cursor moves once after them,
            // only for months inside the plan.
            for (std::size_t i = 0; i < n; ++i) {
                if (month + 1 < from) {
                    paymentCells[i][month] = "***";
                    balanceCells[i][month] = "***";
                } else if (cursor <= total) {
                    const MonthRecord record = schedule[cursor];
                    paymentCells[i][month] = IntText(record.payment[i]);
                    balanceCells[i][month] = IntText(record.balance[i]);
                    if (record.balance[i] == 0) {
                        // finishedThisYear is never cleared, so a debt once at zero stays marked
                        // for every later year.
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
        // Example: start month 11 and a 3-month schedule: year 0 uses records 1 and 2, year 1 uses
        // record 3 in January and "***" after, then the loop stops; a 2-month schedule ends after
        // year 0.
        const bool lastYear = cursor > total;
        for (std::size_t i = 0; i < n; ++i) {
            // A debt paid off during a year still gets that year's row; finished is copied only
            // after the rows are emitted, so it drops out from the next year.
            if (finished[i]) {
                continue;
            }
            // Year01 gets each year once, Year02 and CName one line per row, and line k of every
            // month file belongs to row k. A year where every debt was already finished gets no
            // Year01 line.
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
