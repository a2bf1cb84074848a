#pragma once
#include "report-common/ReportFiles.h"
#include "report-common/ReportForm.h"
#include "report-common/ReportTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenta::reports {

// The year-by-year tables of the accelerated plan, one row per creditor and year, one column
// per month: the Monthly Payment Schedule (kind 0) or the Monthly Balance Report (any other
// kind), with its "Remaining Balance" line under years of more than one row.
// A month in which the plan pays a lump sum (events.sum) carries a mark after its name in the
// year's column titles, and a legend line explaining the mark closes that year's block.
class TfrmPmtBalRpt : public ReportForm {
public:
    // Reads Year01.TXT, Year02.TXT, CName.TXT, info.sum, client.dat and the twelve month
    // files of the kind, and events.sum when there is one; throws naming a missing or short
    // file.
    TfrmPmtBalRpt(const ReportContext& context, std::uint8_t kind);

    bool balances() const { return kind_ != 0; }

private:
    void buildPageHeader();
    void buildYearBlock();
    bool nextYear();
    bool nextRow();
    // The month column titles of a year heading, marked where a lump sum is paid; whether
    // any is.
    bool markMonths(platform::report::Band& heading) const;

    std::uint8_t kind_;
    std::vector<std::string> years_;
    std::vector<std::string> rowYears_;
    std::vector<std::string> names_;
    std::vector<std::string> summary_;
    std::vector<std::string> client_;
    std::array<std::vector<std::string>, 12> months_;

    std::string currentYear_;
    std::size_t yearIndex_ = 0;
    std::size_t rowIndex_ = 0;
    int shading_ = 1;
    int rowsInYear_ = 0;
    std::array<std::int64_t, 12> totals_{};
    QColor shade_;

    ReportTable table_;
    std::optional<BlockPager> pager_;
    platform::report::Band* pageHeader_ = nullptr;
    platform::report::DataBand* yearHeader_ = nullptr;
    platform::report::DataBand* rows_ = nullptr;
    platform::report::Band* yearFooter_ = nullptr;
    platform::report::Band* continued_ = nullptr;

    std::vector<std::pair<int, int>> lumpSumMonths_; // (year, month)
    platform::report::Label* legend_ = nullptr;
};

} // namespace quenta::reports
