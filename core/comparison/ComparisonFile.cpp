/*
 * Turns a strategy comparison into the texts of its report and carries those texts through
 * compare.sum, one value a line. MakeComparisonTexts formats the matrix and samples both balance
 * curves at the months ChartMonths picks, and ComparisonReportTexts gathers those inputs from a
 * plan. ComparisonFileLines writes the texts in a fixed order, and ParseComparisonFile reads them
 * back in that same order through LineReader, which throws on a missing line or a count out of
 * range.
 */
#include "core/comparison/ComparisonFile.h"

#include "core/files/AppPaths.h"
#include "core/files/ExchangeText.h"
#include "core/payoff/PayoffEngine.h"
#include "core/plan/MoneyText.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/StrategyText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace quenta {
namespace {

constexpr int kCellLines = 5;
constexpr std::size_t kMostRows = 7;

// Hands out the lines in order. It holds a reference, so the vector must outlive the reader.
class LineReader {
public:
    explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}
    const std::string& text() {
        if (next_ >= lines_.size()) {
            throw std::runtime_error("The report file \"compare.sum\" ends at line " +
                                     std::to_string(lines_.size()) + ", too early.");
        }
        return lines_[next_++];
    }
    // The whole line must be a decimal number within lo..hi inclusive: from_chars takes no leading
    // blank or '+', and the r.ptr check rejects trailing text, so "12 " fails. next_ has already
    // moved past the line, so it is that line's 1-based number in the message.
    std::int64_t number(std::int64_t lo, std::int64_t hi) {
        const std::string& t = text();
        std::int64_t value = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || value < lo || value > hi) {
            throw std::runtime_error("Line " + std::to_string(next_) +
                                     " of the report file \"compare.sum\" is not a number from " +
                                     std::to_string(lo) + " to " + std::to_string(hi) + ".");
        }
        return value;
    }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

} // namespace

// The step is months/240 rounded up, so at most 240 steps follow month 0. For 480 months the step
// is 2, giving 0, 2, ..., 480 (241 points). For 481 it is 3, giving 0, 3, ..., 480 and then 481.
// With 0 months only {0} comes back.
std::vector<std::size_t> ChartMonths(std::size_t months) {
    const std::size_t step = std::max<std::size_t>(1, (months + kComparisonChartPoints - 2) /
                                                          (kComparisonChartPoints - 1));
    std::vector<std::size_t> shown{0};
    // Running up to months + step lets the last step pass the end; min pulls it back to months, so
    // the final month is always included and never twice.
    for (std::size_t m = step; m < months + step; m += step) {
        shown.push_back(std::min(m, months));
        if (shown.back() == months) {
            break;
        }
    }
    return shown;
}

ComparisonTexts MakeComparisonTexts(const StrategyComparison& c, std::int64_t totalBalance,
                                    const std::vector<std::int64_t>& normalCurve,
                                    const std::vector<std::int64_t>& accelCurve,
                                    const std::string& chartTitle, const std::string& currency) {
    ComparisonTexts t;
    for (std::int64_t p : c.pledges) {
        t.pledges.push_back(CurrencyIntText(currency, p));
    }
    t.normDate = c.normDebtFreeDate;
    t.normMonths = IntText(c.normMonths);
    t.normInterest = CurrencyIntText(currency, c.normInterest);
    // best(j) is per pledge; an empty optional equals no strategy, so that column gets no marked
    // cell.
    std::vector<std::optional<int>> best;
    for (std::size_t j = 0; j < c.pledges.size(); ++j) {
        best.push_back(c.best(j));
    }
    for (const StrategyRow& row : c.rows) {
        ComparisonTexts::Row r;
        r.name = kStrategyTexts[static_cast<std::size_t>(row.strategy)].name;
        for (std::size_t j = 0; j < row.cells.size(); ++j) {
            const StrategyCell& cell = row.cells[j];
            // A run that never ends gets "Never" and dashes and is never marked best.
            if (cell.neverEnds) {
                r.cells.push_back({"Never", "-", "-", "-", false});
            } else {
                r.cells.push_back({cell.debtFreeDate, IntText(cell.months),
                                   CurrencyIntText(currency, cell.interest),
                                   CurrencyIntText(currency, cell.interestSaved),
                                   best[j] == row.strategy});
            }
        }
        t.rows.push_back(std::move(r));
    }
    t.chartTitle = chartTitle;
    // Month m is element m-1, because the curves start one month after the start; months past a
    // curve's end read as 0.
    const auto at = [](const std::vector<std::int64_t>& curve, std::size_t month) {
        return month == 0 ? 0 : month <= curve.size() ? curve[month - 1] : 0;
    };
    // The curves are sampled over the longer one, so both series share the same months, and month
    // 0 is the total owed for both.
    for (std::size_t month : ChartMonths(std::max(normalCurve.size(), accelCurve.size()))) {
        t.points.push_back({static_cast<std::int64_t>(month),
                            month == 0 ? totalBalance : at(normalCurve, month),
                            month == 0 ? totalBalance : at(accelCurve, month)});
    }
    return t;
}

std::string ComparisonChartTitle(int strategy, const std::string& pledgeText) {
    // The strategy is clamped to 0..6 before it indexes kStrategyTexts.
    return std::string("Total owed: normal payoff and ") +
           kStrategyTexts[static_cast<std::size_t>(std::clamp(strategy, 0, 6))].name + " at " +
           pledgeText;
}

ComparisonTexts ComparisonReportTexts(const Globals& plan, const StrategyComparison& comparison,
                                      int strategy, std::size_t pledgeIndex,
                                      const std::string& currency) {
    // A pledge index outside the comparison yields a pledge of 0.
    const std::int64_t pledge =
        pledgeIndex < comparison.pledges.size() ? comparison.pledges[pledgeIndex] : 0;
    // The total owed at the start is read from a sorted copy whose OnModifiedChanged callback is
    // cleared. The curves are taken from the plan as given.
    Globals sorted = plan;
    sorted.OnModifiedChanged = nullptr;
    PrepareSortedPlan(sorted);
    const std::int64_t total = ShowDebtSummary(ReadPayoffInputs(sorted.PlanBuffer)).TotalBalance;
    return MakeComparisonTexts(comparison, total, NormalBalanceCurve(plan, kComparisonCurveMonths),
                               AccelBalanceCurve(plan, strategy, pledge, kComparisonCurveMonths),
                               ComparisonChartTitle(strategy, CurrencyIntText(currency, pledge)),
                               currency);
}

// The layout is: the pledge count and the pledges; the normal date, months and interest; the row
// count, then per row its name and five lines per cell (date, months, interest, saved, "*" or
// empty); then the title, the point count and one "month;normal;accelerated" line per point. Cells
// per row are not counted, because the reader takes that number from the pledge count.
std::vector<std::string> ComparisonFileLines(const ComparisonTexts& t) {
    std::vector<std::string> lines{std::to_string(t.pledges.size())};
    lines.insert(lines.end(), t.pledges.begin(), t.pledges.end());
    lines.insert(lines.end(), {t.normDate, t.normMonths, t.normInterest});
    lines.push_back(std::to_string(t.rows.size()));
    for (const ComparisonTexts::Row& row : t.rows) {
        lines.push_back(row.name);
        for (const ComparisonTexts::Cell& cell : row.cells) {
            lines.insert(lines.end(),
                         {cell.date, cell.months, cell.interest, cell.saved, cell.best ? "*" : ""});
        }
    }
    lines.push_back(t.chartTitle);
    lines.push_back(std::to_string(t.points.size()));
    for (const auto& p : t.points) {
        lines.push_back(std::to_string(p[0]) + ";" + std::to_string(p[1]) + ";" +
                        std::to_string(p[2]));
    }
    return lines;
}

// Counts are bounded: 1 to kMostComparedPledges pledges, 1 to 7 rows and 0 to 241 points. Every
// other text line is taken as it is.
ComparisonTexts ParseComparisonFile(const std::vector<std::string>& lines) {
    LineReader in(lines);
    ComparisonTexts t;
    const auto pledges = in.number(1, static_cast<std::int64_t>(kMostComparedPledges));
    for (std::int64_t i = 0; i < pledges; ++i) {
        t.pledges.push_back(in.text());
    }
    t.normDate = in.text();
    t.normMonths = in.text();
    t.normInterest = in.text();
    const auto rows = in.number(1, static_cast<std::int64_t>(kMostRows));
    for (std::int64_t r = 0; r < rows; ++r) {
        ComparisonTexts::Row row;
        row.name = in.text();
        for (std::int64_t j = 0; j < pledges; ++j) {
            ComparisonTexts::Cell cell;
            cell.date = in.text();
            cell.months = in.text();
            cell.interest = in.text();
            cell.saved = in.text();
            // Only an exact "*" marks the best cell.
            cell.best = in.text() == "*";
            row.cells.push_back(std::move(cell));
        }
        t.rows.push_back(std::move(row));
    }
    t.chartTitle = in.text();
    const auto points = in.number(0, static_cast<std::int64_t>(kComparisonChartPoints));
    for (std::int64_t i = 0; i < points; ++i) {
        const std::string& text = in.text();
        std::array<std::int64_t, 3> p{};
        const char* at = text.data();
        const char* end = text.data() + text.size();
        // Each number must be followed by ';', and the last one by the end of the line. So
        // "3;100;90" parses, while "3;100" and "3;100;90;" throw.
        for (std::size_t k = 0; k < 3; ++k) {
            const auto r = std::from_chars(at, end, p[k]);
            const bool separatorNext = k < 2 ? r.ptr < end && *r.ptr == ';' : r.ptr == end;
            if (r.ec != std::errc() || !separatorNext) {
                throw std::runtime_error("A chart point of the report file \"compare.sum\" is "
                                         "not three numbers: \"" +
                                         text + "\".");
            }
            at = r.ptr + 1;
        }
        t.points.push_back(p);
    }
    return t;
}

void WriteComparisonFile(const std::filesystem::path& folder, const ComparisonTexts& texts) {
    EnsureExchangeFolder(folder);
    WriteExchangeFile(folder / "compare.sum", ComparisonFileLines(texts));
}

} // namespace quenta
