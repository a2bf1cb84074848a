#pragma once
#include "core/caseload/CaseloadScan.h"

#include <cstddef>
#include <string>
#include <vector>

// The caseload window without its widgets: the rows of a scan, the filter, the sort, the texts
// of every cell, the row count and the CSV export of what is shown.
//
// - The filter keeps the rows whose client name or one of whose creditor names holds the text
//   (letters compared without case); an empty filter keeps every row.
// - Sorting is stable and by the column's value (amounts and months as numbers, dates by
//   calendar month, texts without case); rows without that figure (damaged files) come last in
//   either direction.
// - Amounts are shown as the main screen shows its totals (currency sign, thousands commas, two
//   decimals), months as whole numbers and debt-free dates as the debt reduction screen shows
//   them ("Apr  2027"). The promotional deadline reads "Jun  2027 Visa: in time" or
//   "Jun  2027 Visa: 3 months late, $40.00 charged" ("never paid off" when it is not).
namespace quenta {

enum class CaseloadColumn {
    Client,
    File,
    Modified,
    Creditors,
    TotalBalance,
    TotalPayments,
    Pledge,
    Strategy,
    NormMonths,
    NormDebtFree,
    AccelMonths,
    AccelDebtFree,
    InterestSaved,
    Events,
    PromoDeadline,
    LastReview,
    MonthsAhead,
    Problem,
};
inline constexpr int kCaseloadColumnCount = 18;

// The column's heading.
const char* CaseloadColumnTitle(CaseloadColumn column);

class CaseloadModel {
public:
    void setRows(std::vector<CaseloadRow> rows);
    void setCurrency(std::string symbol);
    // The folder the rows came from: file names are shown relative to it.
    void setFolder(std::string folder);

    void setFilter(const std::string& text);
    const std::string& filter() const { return filter_; }
    void sortBy(CaseloadColumn column, bool ascending);
    CaseloadColumn sortColumn() const { return sortColumn_; }
    bool sortAscending() const { return ascending_; }

    // The rows shown, in shown order.
    std::size_t rowCount() const { return shown_.size(); }
    const CaseloadRow& row(std::size_t shownIndex) const { return rows_[shown_[shownIndex]]; }
    std::size_t totalRows() const { return rows_.size(); }
    std::size_t damagedRows() const;
    // "3 of 120 plans (2 damaged)".
    std::string countText() const;

    std::string text(std::size_t shownIndex, CaseloadColumn column) const;
    // What a screen reader says for the row: every heading with its value.
    std::string rowDescription(std::size_t shownIndex) const;

    // The shown rows as CSV (UTF-8, a header row, CR LF): amounts with a point and no
    // separators, months and dates as numbers and "YYYY-MM", text cells guarded.
    std::string csvText() const;

private:
    void refresh();
    bool matches(const CaseloadRow& row) const;

    std::vector<CaseloadRow> rows_;
    std::vector<std::size_t> shown_;
    std::string currency_ = "$";
    std::string folder_;
    std::string filter_;
    CaseloadColumn sortColumn_ = CaseloadColumn::Client;
    bool ascending_ = true;
};

// The shown date of a modification time (local time, "2026-03-31 14:05").
std::string ModifiedTimeText(std::int64_t secondsSinceEpoch);

} // namespace quenta
