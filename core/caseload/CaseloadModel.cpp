/*
 * Holds the table of plans in a caseload: rows_ keeps every loaded row, and shown_ holds the
 * indices of the rows that pass the text filter, in sort order. setRows, setFilter and sortBy each
 * rebuild shown_ through refresh. setCurrency and setFolder only change how cells are written, so
 * they do not refresh. Cells are addressed by shown index and rendered per column, with blank
 * cells where figures are missing, and the same rendering feeds rowDescription and the CSV export
 * of the shown rows.
 */
#include "core/caseload/CaseloadModel.h"

#include "core/files/CsvFile.h"
#include "core/payoff/PayoffEngine.h"
#include "core/plan/MoneyText.h"
#include "core/plan/Win1252.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace quenta {
namespace {

// Letters without case: ASCII and the Latin-1 letters a plan's Windows-1252 names can hold.
std::u32string Folded(std::string_view utf8) {
    // Adds 32 to A–Z and to the Latin-1 capitals U+00C0–U+00DE, turning each into its lowercase
    // form (U+00C9 É becomes U+00E9 é). U+00D7 is skipped because it is the multiplication sign,
    // not a letter.
    std::u32string text = Utf8ToCodePoints(utf8);
    for (char32_t& c : text) {
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            c += 32;
        }
    }
    return text;
}

bool Holds(std::string_view haystack, const std::u32string& needle) {
    // The needle must already be folded; the haystack is folded again on every call.
    return Folded(haystack).find(needle) != std::u32string::npos;
}

// A cell's value for sorting: a number or a folded text; nullopt when the row has none.
struct SortKey {
    // The number flag selects whether value or text is compared; each column yields one kind, so
    // the two keys in any comparison agree.
    bool number = false;
    std::int64_t value = 0;
    std::u32string text;
};

std::optional<SortKey> KeyOf(const CaseloadRow& r, CaseloadColumn column) {
    const auto number = [&](std::int64_t v) -> std::optional<SortKey> {
        if (!r.hasFigures()) {
            return std::nullopt;
        }
        return SortKey{true, v, {}};
    };
    // Months sort by 12 × year + month, so December of year Y (12Y + 12) comes just before January
    // of Y + 1 (12Y + 13).
    const auto month = [&](std::int64_t k) -> std::optional<SortKey> {
        if (!r.hasFigures()) {
            return std::nullopt;
        }
        const CalendarMonth m = PlanMonthToCalendar(k, r.startMonth, r.startYear);
        return SortKey{true, static_cast<std::int64_t>(m.year) * 12 + m.month, {}};
    };
    switch (column) {
    case CaseloadColumn::Client:
        return SortKey{false, 0, Folded(r.client)};
    case CaseloadColumn::File:
        return SortKey{false, 0, Folded(r.file)};
    case CaseloadColumn::Modified:
        // Modification time sorts for every row; creditor count and strategy need only a readable
        // file, while the money and month columns need computed figures.
        return SortKey{true, r.modified, {}};
    case CaseloadColumn::Creditors:
        return r.readable ? std::optional<SortKey>(SortKey{true, r.creditors, {}}) : std::nullopt;
    case CaseloadColumn::TotalBalance:
        return number(r.totalBalance);
    case CaseloadColumn::TotalPayments:
        return number(r.totalPayments);
    case CaseloadColumn::Pledge:
        return number(r.pledge);
    case CaseloadColumn::Strategy:
        return r.readable ? std::optional<SortKey>(SortKey{false, 0, Folded(r.strategyName)})
                          : std::nullopt;
    case CaseloadColumn::NormMonths:
        return number(r.normMonths);
    case CaseloadColumn::NormDebtFree:
        return month(r.normMonths);
    case CaseloadColumn::AccelMonths:
        return number(r.accelMonths);
    case CaseloadColumn::AccelDebtFree:
        return month(r.accelMonths);
    case CaseloadColumn::InterestSaved:
        return number(r.interestSaved);
    case CaseloadColumn::Events:
        return number(r.events);
    case CaseloadColumn::PromoDeadline:
        // A deadline of 0 means the plan has none, and such rows sort together with the rows that
        // lack figures.
        if (!r.hasFigures() || r.promoDeadline == 0) {
            return std::nullopt;
        }
        return month(r.promoDeadline);
    case CaseloadColumn::LastReview:
        if (!r.hasFigures() || r.reviews == 0) {
            return std::nullopt;
        }
        // Uses the review's own calendar month and year instead of converting a plan month.
        return SortKey{
            true, static_cast<std::int64_t>(r.lastReviewYear) * 12 + r.lastReviewMonth, {}};
    case CaseloadColumn::MonthsAhead:
        // Rows whose ahead/behind text is empty get no key, matching their blank cell.
        if (!r.hasFigures() || r.reviews == 0 || r.monthsAheadText.empty()) {
            return std::nullopt;
        }
        return number(r.monthsAhead);
    case CaseloadColumn::Problem:
        return r.fault.empty() ? std::nullopt
                               : std::optional<SortKey>(SortKey{false, 0, Folded(r.fault)});
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

int Compare(const SortKey& a, const SortKey& b) {
    // Only a's kind is checked, relying on both keys coming from the same column. Text order is by
    // code point, not by locale collation.
    if (a.number) {
        return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
    }
    return a.text.compare(b.text) < 0 ? -1 : (a.text == b.text ? 0 : 1);
}

std::string Money(const std::string& currency, std::int64_t value) {
    return currency + MoneyText(static_cast<double>(value));
}

std::string PromoText(const CaseloadRow& r, const std::string& month, const std::string& currency) {
    // Gives an empty string without a deadline. Otherwise it gives the month and creditor followed
    // by "never paid off", "in time", or a count such as "1 month late, " or "2 months late, "
    // plus the currency and the charge.
    if (r.promoDeadline == 0) {
        return "";
    }
    std::string text = month + " " + r.promoCreditor + ": ";
    if (r.promoClearedMonth < 0) {
        return text + "never paid off";
    }
    if (r.promoMonthsLate == 0) {
        return text + "in time";
    }
    return text + IntText(r.promoMonthsLate) + (r.promoMonthsLate == 1 ? " month" : " months") +
           " late, " + currency + MoneyText(r.promoCharged) + " charged";
}

} // namespace

const char* CaseloadColumnTitle(CaseloadColumn column) {
    switch (column) {
    case CaseloadColumn::Client:
        return "Client";
    case CaseloadColumn::File:
        return "File";
    case CaseloadColumn::Modified:
        return "Modified";
    case CaseloadColumn::Creditors:
        return "Creditors";
    case CaseloadColumn::TotalBalance:
        return "Total Balance";
    case CaseloadColumn::TotalPayments:
        return "Total Payments";
    case CaseloadColumn::Pledge:
        return "Pledge";
    case CaseloadColumn::Strategy:
        return "Strategy";
    case CaseloadColumn::NormMonths:
        return "Normal Months";
    case CaseloadColumn::NormDebtFree:
        return "Normal Debt Free";
    case CaseloadColumn::AccelMonths:
        return "Accelerated Months";
    case CaseloadColumn::AccelDebtFree:
        return "Accelerated Debt Free";
    case CaseloadColumn::InterestSaved:
        return "Interest Saved";
    case CaseloadColumn::Events:
        return "Events";
    case CaseloadColumn::PromoDeadline:
        return "Promo Deadline";
    case CaseloadColumn::LastReview:
        return "Last Review";
    case CaseloadColumn::MonthsAhead:
        return "Ahead / Behind";
    case CaseloadColumn::Problem:
        return "Problem";
    }
    return "";
}

std::string ModifiedTimeText(std::int64_t secondsSinceEpoch) {
    // Zero is taken as an unknown time and gives an empty cell. So does a time localtime_r cannot
    // convert or one strftime cannot fit in 32 bytes; the format needs 16 characters with a
    // four-digit year.
    if (secondsSinceEpoch == 0) {
        return "";
    }
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) {
        return "";
    }
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) {
        return "";
    }
    return text;
}

void CaseloadModel::setRows(std::vector<CaseloadRow> rows) {
    rows_ = std::move(rows);
    // Filtering and ordering are redone at once so that shown_ never holds indices into the
    // replaced rows.
    refresh();
}

void CaseloadModel::setCurrency(std::string symbol) {
    currency_ = std::move(symbol);
}

void CaseloadModel::setFolder(std::string folder) {
    // The folder only shortens the File column's text; sorting by File still compares the full
    // path.
    folder_ = std::move(folder);
}

void CaseloadModel::setFilter(const std::string& text) {
    // Leading and trailing blanks are dropped, so a filter of blanks alone shows every row.
    filter_ = TrimBoth(text);
    refresh();
}

void CaseloadModel::sortBy(CaseloadColumn column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    refresh();
}

bool CaseloadModel::matches(const CaseloadRow& row) const {
    if (filter_.empty()) {
        return true;
    }
    // A row matches when its client or any creditor name contains the filter, ignoring case; the
    // filter is folded once per row checked.
    const std::u32string needle = Folded(filter_);
    if (Holds(row.client, needle)) {
        return true;
    }
    return std::any_of(row.creditorNames.begin(), row.creditorNames.end(),
                       [&](const std::string& name) { return Holds(name, needle); });
}

void CaseloadModel::refresh() {
    shown_.clear();
    // Indices into rows_ are stored rather than copies of rows.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (matches(rows_[i])) {
            shown_.push_back(i);
        }
    }
    // Keys are computed once per shown row before sorting, so text is not folded again in each
    // comparison. The vector is indexed by row index, and filtered-out rows keep an empty key that
    // is never read.
    std::vector<std::optional<SortKey>> keys(rows_.size());
    for (std::size_t i : shown_) {
        keys[i] = KeyOf(rows_[i], sortColumn_);
    }
    // stable_sort keeps load order among equal keys and among keyless rows.
    std::stable_sort(shown_.begin(), shown_.end(), [&](std::size_t a, std::size_t b) {
        const auto& ka = keys[a];
        const auto& kb = keys[b];
        if (!ka || !kb) {
            // Keyless rows go last in both directions, because only the keyed comparison is
            // reversed for descending order.
            return ka.has_value() && !kb.has_value(); // rows without the figure last
        }
        const int c = Compare(*ka, *kb);
        return ascending_ ? c < 0 : c > 0;
    });
}

std::size_t CaseloadModel::damagedRows() const {
    // Counts faults across all rows, shown or not.
    return static_cast<std::size_t>(std::count_if(
        rows_.begin(), rows_.end(), [](const CaseloadRow& r) { return !r.fault.empty(); }));
}

std::string CaseloadModel::countText() const {
    std::string text = std::to_string(shown_.size());
    // Example: 3 rows shown of 10 with 2 faults gives "3 of 10 plans (2 not computed)". The plural
    // follows the total, so a single loaded plan hidden by the filter reads "0 of 1 plan".
    if (shown_.size() != rows_.size()) {
        text += " of " + std::to_string(rows_.size());
    }
    text += rows_.size() == 1 ? " plan" : " plans";
    if (const std::size_t damaged = damagedRows()) {
        text += " (" + std::to_string(damaged) + " not computed)";
    }
    return text;
}

std::string CaseloadModel::text(std::size_t shownIndex, CaseloadColumn column) const {
    const CaseloadRow& r = row(shownIndex);
    const bool figures = r.hasFigures();
    switch (column) {
    case CaseloadColumn::Client:
        return r.client;
    case CaseloadColumn::File: {
        // The folder is stripped only when the path is longer than the folder and starts with it,
        // together with any slashes that follow. For example, folder /a/b and file /a/b/c.pln show
        // as c.pln.
        if (!folder_.empty() && r.file.size() > folder_.size() &&
            r.file.compare(0, folder_.size(), folder_) == 0) {
            std::string rest = r.file.substr(folder_.size());
            while (!rest.empty() && rest.front() == '/') {
                rest.erase(0, 1);
            }
            return rest;
        }
        return r.file;
    }
    case CaseloadColumn::Modified:
        return ModifiedTimeText(r.modified);
    case CaseloadColumn::Creditors:
        return r.readable ? std::to_string(r.creditors) : "";
    case CaseloadColumn::TotalBalance:
        return figures ? Money(currency_, r.totalBalance) : "";
    case CaseloadColumn::TotalPayments:
        return figures ? Money(currency_, r.totalPayments) : "";
    case CaseloadColumn::Pledge:
        return figures ? Money(currency_, r.pledge) : "";
    case CaseloadColumn::Strategy:
        return r.readable ? r.strategyName : "";
    case CaseloadColumn::NormMonths:
        return figures ? IntText(r.normMonths) : "";
    case CaseloadColumn::NormDebtFree:
        return figures ? MonthLabel(r.normMonths, r.startMonth, r.startYear) : "";
    case CaseloadColumn::AccelMonths:
        return figures ? IntText(r.accelMonths) : "";
    case CaseloadColumn::AccelDebtFree:
        return figures ? MonthLabel(r.accelMonths, r.startMonth, r.startYear) : "";
    case CaseloadColumn::InterestSaved:
        return figures ? Money(currency_, r.interestSaved) : "";
    case CaseloadColumn::Events:
        return figures ? IntText(r.events) : "";
    case CaseloadColumn::PromoDeadline:
        return figures
                   ? PromoText(r, MonthLabel(r.promoDeadline, r.startMonth, r.startYear), currency_)
                   : "";
    case CaseloadColumn::LastReview:
        // The review's month and year are passed as the start with plan month 1, the same call the
        // debt-free columns make with the plan's own start.
        return figures && r.reviews > 0 ? MonthLabel(1, r.lastReviewMonth, r.lastReviewYear) : "";
    case CaseloadColumn::MonthsAhead:
        return figures && r.reviews > 0 ? r.monthsAheadText : "";
    case CaseloadColumn::Problem:
        return r.fault;
    }
    return "";
}

std::string CaseloadModel::rowDescription(std::size_t shownIndex) const {
    std::string text;
    // Walks the columns by casting 0..kCaseloadColumnCount−1, so the enumerators must run
    // consecutively from 0. Empty cells are left out, giving text such as "Client A, Creditors 3,
    // …".
    for (int c = 0; c < kCaseloadColumnCount; ++c) {
        const auto column = static_cast<CaseloadColumn>(c);
        const std::string value = this->text(shownIndex, column);
        if (!value.empty()) {
            text +=
                (text.empty() ? "" : ", ") + std::string(CaseloadColumnTitle(column)) + " " + value;
        }
    }
    return text;
}

std::string CaseloadModel::csvText() const {
    std::vector<std::string> header;
    // The header uses the same titles as the screen, one per column in enum order.
    for (int c = 0; c < kCaseloadColumnCount; ++c) {
        header.emplace_back(CaseloadColumnTitle(static_cast<CaseloadColumn>(c)));
    }
    std::string out = CsvRecord(header);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const CaseloadRow& r = row(i);
        const bool figures = r.hasFigures();
        // Amounts are written with two decimals and no currency sign, and months as calendar month
        // text from CalendarMonthText; rows without figures leave these cells empty.
        const auto amount = [&](std::int64_t v) {
            return figures ? TwoDecimalText(static_cast<double>(v)) : std::string();
        };
        const auto whole = [&](std::int64_t v) { return figures ? std::to_string(v) : ""; };
        const auto date = [&](std::int64_t k) {
            return figures ? CalendarMonthText(PlanMonthToCalendar(k, r.startMonth, r.startYear))
                           : std::string();
        };
        // Free-text cells pass through GuardedCell. The file cell reuses the folder-relative
        // screen text, and the promo cell is built with an empty currency and the CSV month text.
        out += CsvRecord(
            {GuardedCell(r.client), GuardedCell(text(i, CaseloadColumn::File)),
             ModifiedTimeText(r.modified), r.readable ? std::to_string(r.creditors) : "",
             amount(r.totalBalance), amount(r.totalPayments), amount(r.pledge),
             r.readable ? GuardedCell(r.strategyName) : "", whole(r.normMonths), date(r.normMonths),
             whole(r.accelMonths), date(r.accelMonths), amount(r.interestSaved), whole(r.events),
             figures ? GuardedCell(PromoText(r, date(r.promoDeadline), "")) : std::string(),
             GuardedCell(r.fault)});
    }
    return out;
}

} // namespace quenta
