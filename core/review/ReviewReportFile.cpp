/*
 * Turns a review and its comparison with a plan into the display strings and chart points of the
 * progress review report, then writes or reads those strings as review.sum, one value per line.
 * MakeReviewReportTexts formats the figures and splits the note into lines, and it builds the
 * chart through MakeReviewChart and the closing sentence through NewDebtFreeText.
 * HistoryReportTexts does the same for one review picked from a plan's history. ReviewFileLines
 * lays the texts out in a fixed order, with a count line before each repeated section.
 * ParseReviewFile must read them back in exactly that order through LineReader, which throws on a
 * missing line or a count out of range.
 */
#include "core/review/ReviewReportFile.h"

#include "core/comparison/ComparisonFile.h"
#include "core/files/ExchangeText.h"
#include "core/plan/MoneyText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace quenta {
namespace {

constexpr const char* kFileName = "review.sum";
// Each count read back is bounded, so a damaged file cannot make ParseReviewFile loop over a huge
// number of rows.
constexpr std::int64_t kMostLines = kMaxCreditors;
constexpr std::int64_t kMostNoteLines = 500;
constexpr std::int64_t kMostPoints = 1000;

// The sign comes from the amount rounded to cents. For -0.004, rint(-0.4) is -0, which is not
// below zero, so it prints with no minus. The magnitude goes to MoneyText, and any sign is placed
// before the currency.
std::string CentsText(double value, const std::string& currency) {
    return (std::rint(value * 100.0) < 0 ? "-" : "") + currency + MoneyText(std::fabs(value));
}

// Walks the lines of review.sum front to back, one line per call, with next_ equal to the count
// consumed. That is why a missing line reports next_ + 1 and a bad line reports next_. It holds a
// reference, so the vector must outlive the reader.
class LineReader {
public:
    explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}
    const std::string& text() {
        if (next_ >= lines_.size()) {
            throw std::runtime_error("The report file \"review.sum\" ends at line " +
                                     std::to_string(next_ + 1) + " before its figures do.");
        }
        return lines_[next_++];
    }
    // The whole line must be a decimal integer within [lo, hi]. "12" passes, but " 12", "12x" and
    // "+12" fail: from_chars takes no plus sign or spaces, and ptr must reach the line's end.
    std::int64_t number(std::int64_t lo, std::int64_t hi) {
        const std::string& t = text();
        std::int64_t value = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || value < lo || value > hi) {
            throw std::runtime_error("Line " + std::to_string(next_) +
                                     " of the report file \"review.sum\" is not a number from " +
                                     std::to_string(lo) + " to " + std::to_string(hi) + ".");
        }
        return value;
    }
    // A chart point is "x;y" with no spaces, so "3;1250" gives {3, 1250}, while "3" or "3;"
    // throws.
    std::array<std::int64_t, 2> pair() {
        const std::string& t = text();
        std::array<std::int64_t, 2> p{};
        const char* end = t.data() + t.size();
        const auto a = std::from_chars(t.data(), end, p[0]);
        // a.ptr < end is tested before *a.ptr is read, so a line holding only a number is not read
        // past its end.
        const bool ok = a.ec == std::errc() && a.ptr < end && *a.ptr == ';';
        const auto b = ok ? std::from_chars(a.ptr + 1, end, p[1]) : a;
        if (!ok || b.ec != std::errc() || b.ptr != end) {
            throw std::runtime_error("A chart point of the report file \"review.sum\" is not two "
                                     "numbers: \"" +
                                     t + "\".");
        }
        return p;
    }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

} // namespace

// All points share one x axis, counted in months from the start of the first reviewed plan. That
// plan belongs to the oldest earlier review or, when there is none, to this review itself.
ReviewChart MakeReviewChart(const Reviews& earlier, const Review& review,
                            const ReviewComparison& c) {
    ReviewChart chart;
    const Review& first = earlier.empty() ? review : earlier.front();
    const std::int64_t origin = MonthIndex(first.plan.startYear(), first.plan.startMonth());
    chart.axisTitle =
        "Months since " + ReviewMonthLabel(first.plan.startYear(), first.plan.startMonth());
    // Moves the compared plan's months onto that axis. With an origin of Jan 2027 and a compared
    // plan starting Mar 2027, offset is 2, so planned month k is drawn at x = 2 + k.
    const std::int64_t offset = MonthIndex(c.startYear, c.startMonth) - origin;
    // With no planned totals, last is 0, and the size check below gives any month ChartMonths
    // yields a total of 0.
    const std::size_t last = c.plannedTotals.empty() ? 0 : c.plannedTotals.size() - 1;
    for (std::size_t k : ChartMonths(last)) {
        chart.planned.push_back({offset + static_cast<std::int64_t>(k),
                                 k < c.plannedTotals.size() ? c.plannedTotals[k] : 0});
    }
    // An actual point sits one month after its review month, because a balance counts as owed
    // after the month. A review of Mar 2027 against a Jan 2027 origin gives x = 2 + 1 = 3. Its y
    // is the sum of all actual balances, rounded with rint to whole units.
    const auto point = [&](const Review& r) {
        double total = 0;
        for (double a : r.actual) {
            total += a;
        }
        return std::array<std::int64_t, 2>{MonthIndex(r.year, r.month) - origin + 1,
                                           static_cast<std::int64_t>(std::rint(total))};
    };
    for (const Review& r : earlier) {
        chart.actual.push_back(point(r));
    }
    // The reported review comes last, after the earlier ones in their given order.
    chart.actual.push_back(point(review));
    return chart;
}

// An empty newMonths means the plan never clears the debts, and 0 means nothing is owed. Any other
// count picks singular or plural, so 1 gives "1 month".
std::string NewDebtFreeText(const ReviewComparison& c) {
    if (!c.newMonths) {
        return "The re-based plan never pays every debt off.";
    }
    if (*c.newMonths == 0) {
        return "Every debt is paid off.";
    }
    return "New projected debt-free date: " + ReviewMonthLabel(c.newYear, c.newMonth) + ", " +
           IntText(*c.newMonths) + (*c.newMonths == 1 ? " month" : " months") +
           " after the review.";
}

ReviewReportTexts MakeReviewReportTexts(const Reviews& earlier, const Review& review,
                                        const ReviewComparison& c, std::size_t number,
                                        std::size_t of, const std::string& currency) {
    ReviewReportTexts t;
    t.heading = "Review of " + ReviewMonthLabel(c.year, c.month) + " (review " +
                std::to_string(number) + " of " + std::to_string(of) + ")";
    t.planLine = "Compared with the plan started " + ReviewMonthLabel(c.startYear, c.startMonth) +
                 ", in its month " + IntText(c.planMonth) + ".";
    // Planned amounts become whole-unit text, while actual amounts and differences go through
    // CentsText and keep their cents and sign.
    for (const ReviewLine& line : c.lines) {
        t.lines.push_back({line.name, CurrencyIntText(currency, line.planned),
                           CentsText(line.actual, currency), CentsText(line.difference, currency)});
    }
    t.totals = {"Total", CurrencyIntText(currency, c.plannedTotal),
                CentsText(c.actualTotal, currency), CentsText(c.moneyAhead, currency)};
    std::string ahead = AheadBehindText(c, currency);
    // The empty check keeps ahead[0] in range, and the cast to unsigned char keeps toupper defined
    // for bytes above 127.
    if (!ahead.empty()) {
        ahead[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ahead[0])));
    }
    t.ahead = ahead + ".";
    t.newDebtFree = NewDebtFreeText(c);
    // Splits the note into display lines. "\n" ends a line and "\r" is dropped, so "a\r\nb" gives
    // "a" and "b"; tabs become single spaces.
    std::string line;
    for (char ch : review.note) {
        if (ch == '\n') {
            t.note.push_back(line);
            line.clear();
        } else if (ch != '\r') {
            line += ch == '\t' ? ' ' : ch;
        }
    }
    // The last piece is kept when it has text or when earlier lines exist. So "a\n" gives "a" and
    // "", while an empty note yields no lines at all.
    if (!line.empty() || !t.note.empty()) {
        t.note.push_back(line);
    }
    t.chart = MakeReviewChart(earlier, review, c);
    return t;
}

ReviewReportTexts HistoryReportTexts(const Reviews& reviews, std::size_t index,
                                     const std::string& currency) {
    // earlier copies the reviews before index. The report numbers this review index + 1 of
    // reviews.size(), so index 1 of 3 reads "review 2 of 3".
    const Reviews earlier(reviews.begin(), reviews.begin() + static_cast<std::ptrdiff_t>(index));
    return MakeReviewReportTexts(earlier, reviews.at(index),
                                 CompareReview(reviews[index], currency), index + 1, reviews.size(),
                                 currency);
}

// The order here is the file format. The totals' name is not written, because the parser restores
// "Total". With 2 rows, 1 note line, 3 planned and 2 actual points, the file has 26 lines.
std::vector<std::string> ReviewFileLines(const ReviewReportTexts& t) {
    std::vector<std::string> lines{t.heading, t.planLine, std::to_string(t.lines.size())};
    for (const auto& l : t.lines) {
        lines.insert(lines.end(), {l.name, l.planned, l.actual, l.difference});
    }
    lines.insert(lines.end(), {t.totals.planned, t.totals.actual, t.totals.difference, t.ahead,
                               t.newDebtFree, std::to_string(t.note.size())});
    lines.insert(lines.end(), t.note.begin(), t.note.end());
    lines.push_back(t.chart.axisTitle);
    lines.push_back(std::to_string(t.chart.planned.size()));
    for (const auto& p : t.chart.planned) {
        lines.push_back(std::to_string(p[0]) + ";" + std::to_string(p[1]));
    }
    lines.push_back(std::to_string(t.chart.actual.size()));
    for (const auto& p : t.chart.actual) {
        lines.push_back(std::to_string(p[0]) + ";" + std::to_string(p[1]));
    }
    return lines;
}

// Mirrors ReviewFileLines step for step. A missing line, an out-of-range count or a malformed
// point throws std::runtime_error, and lines after the last actual point are not read.
ReviewReportTexts ParseReviewFile(const std::vector<std::string>& lines) {
    LineReader in(lines);
    ReviewReportTexts t;
    t.heading = in.text();
    t.planLine = in.text();
    const auto rows = in.number(0, kMostLines);
    for (std::int64_t i = 0; i < rows; ++i) {
        ReviewReportTexts::Line l;
        l.name = in.text();
        l.planned = in.text();
        l.actual = in.text();
        l.difference = in.text();
        t.lines.push_back(std::move(l));
    }
    t.totals.name = "Total";
    t.totals.planned = in.text();
    t.totals.actual = in.text();
    t.totals.difference = in.text();
    t.ahead = in.text();
    t.newDebtFree = in.text();
    const auto notes = in.number(0, kMostNoteLines);
    for (std::int64_t i = 0; i < notes; ++i) {
        t.note.push_back(in.text());
    }
    t.chart.axisTitle = in.text();
    const auto planned = in.number(0, kMostPoints);
    for (std::int64_t i = 0; i < planned; ++i) {
        t.chart.planned.push_back(in.pair());
    }
    // The actual points are bounded by kMaxReviews, one point per review.
    const auto actual = in.number(0, kMaxReviews);
    for (std::int64_t i = 0; i < actual; ++i) {
        t.chart.actual.push_back(in.pair());
    }
    return t;
}

void WriteReviewFile(const std::filesystem::path& folder, const ReviewReportTexts& texts) {
    WriteExchangeFile(folder / kFileName, ReviewFileLines(texts));
}

} // namespace quenta
