/*
 * Builds the Monthly Payment Schedule or the Monthly Balance Report as a landscape Letter table in
 * which each year heading opens a block of creditor rows, with one figure per month. The
 * constructor reads the exchange files, then builds the page header, the year block and the page
 * footer, and only after that the pager, which needs the continued heading that buildYearBlock
 * makes. While printing, nextYear walks years_ and nextRow walks rowYears_ with one index that is
 * never reset between years, so each year's rows must directly follow the previous year's rows in
 * the same order. The row bands add their month figures into totals_, which the year footer prints
 * and the next printed year heading clears.
 */
#include "plan-reports/PaymentBalanceReport.h"

#include "plan-reports/PlanReportList.h"
#include "plan-reports/ReportNumberText.h"
#include "plan-reports/include/tavixrpp.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportFiles.h"

#include <algorithm>
#include <stdexcept>

namespace quenta::reports {
using namespace platform::report;

namespace {

constexpr double kPageHeaderHeight = 100;
constexpr double kYearLabelHeight = 18;
constexpr double kRowHeight = 15;
// The band between a year's last line and the next year's heading.
constexpr double kFooterHeight = 18;
// Offset of the totals line from the top of the year footer; the footer height and the legend
// position are both computed from it.
constexpr double kTotalsTop = 1;
// How far a figure stays from its column's edges at the least: with the two units between
// the columns, a visible gap.
constexpr double kCellPadding = 4;
constexpr double kNameWidth = 130;
// The legend line under a year with a lump sum.
constexpr double kLegendHeight = 14;
const char kLumpSumMark[] = "*";

const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Lays thirteen columns across the content width: the name column takes kNameWidth and the rest is
// split evenly among the months, each month cell 2 units narrower than its share. For a width of
// 730, month is (730 - 130) / 12 = 50, so March (m = 2) starts at 230 and is 48 wide. The last
// entry gives the label names RBal00 for the name column and RBal01 to RBal12 for the months,
// which the row and footer code look up.
std::vector<TableColumn> Columns(double width) {
    std::vector<TableColumn> columns;
    columns.push_back({QStringLiteral("CreditorLbl"),
                       0,
                       kNameWidth,
                       Qt::AlignLeft,
                       {QStringLiteral("Creditor Name")},
                       QStringLiteral("RBal00")});
    const double month = (width - kNameWidth) / 12;
    for (int m = 0; m < 12; ++m) {
        const QString name = QString::fromLatin1(kMonthNames[m]);
        columns.push_back({QStringLiteral("Month%1").arg(m + 1, 2, 10, QLatin1Char('0')),
                           kNameWidth + month * m,
                           month - 2,
                           Qt::AlignRight,
                           {name},
                           QStringLiteral("RBal%1").arg(m + 1, 2, 10, QLatin1Char('0'))});
    }
    return columns;
}

// Used both for the table's width in the constructor's initializer and for report_.page, so the
// columns are laid out for the page that prints them.
PageSetup LetterLandscape() {
    PageSetup page;
    page.size = QPageSize::Letter;
    page.orientation = QPageLayout::Landscape;
    page.margins =
        QMarginsF(Millimetres(22.55), Millimetres(12.7), Millimetres(17.53), Millimetres(12.7));
    return page;
}

// Every list must hold a line for every row of the table.
void RequireLines(const std::vector<std::string>& lines, std::size_t rows, const char* file) {
    // Only a shortfall throws; extra lines are accepted, because nextRow indexes each list by row
    // number.
    if (lines.size() < rows) {
        throw std::runtime_error("The report file \"" + std::string(file) + "\" holds " +
                                 std::to_string(lines.size()) + " lines instead of " +
                                 std::to_string(rows) + ".");
    }
}

} // namespace

TfrmPmtBalRpt::TfrmPmtBalRpt(const ReportContext& context, std::uint8_t kind)
    : ReportForm(kind == 0 ? QStringLiteral("Monthly Payment Schedule")
                           : QStringLiteral("Monthly Balance Report"),
                 context),
      kind_(kind),
      table_(Columns(LetterLandscape().contentWidth()), Arial(9), Arial(9, true), kRowHeight) {
    const auto& folder = context.exchangeFolder;
    // years_ gives the order in which year blocks print, and rowYears_ gives the year of each
    // table row; the size of rowYears_ sets how many lines the names and month files must hold.
    years_ = ReadReportFile(folder, "Year01.TXT");
    rowYears_ = ReadReportFile(folder, "Year02.TXT");
    names_ = ReadReportFile(folder, "CName.TXT");
    summary_ = ReadReportFile(folder, "info.sum");
    client_ = ReadClientLines(folder);
    const char* const suffix = kind == 0 ? "PMT.TXT" : "BAL.TXT";
    for (int m = 0; m < 12; ++m) {
        // Builds names such as JANPMT.TXT or DECBAL.TXT from the upper-cased month name and the
        // kind's suffix.
        std::string file = QString::fromLatin1(kMonthNames[m]).toUpper().toStdString() + suffix;
        months_[static_cast<std::size_t>(m)] = ReadReportFile(folder, file);
        RequireLines(months_[static_cast<std::size_t>(m)], rowYears_.size(), file.c_str());
    }
    RequireLines(names_, rowYears_.size(), "CName.TXT");
    // The page header prints summary_[0] and summary_[1], so two lines are the least it needs.
    RequireLines(summary_, 2, "info.sum");
    // events.sum is optional; without it lumpSumMonths_ stays empty and no marks or legend appear.
    // It has to be read before buildYearBlock, which creates the legend only when lump sums exist.
    if (const auto events = ReadEventsSummary(folder)) {
        lumpSumMonths_ = events->lumpSumMonths;
    }
    shade_ = FromWinColor(context.settings.ShadeColor);

    // Set before the bands are built, because buildPageHeader takes its width from this page.
    report_.page = LetterLandscape();
    buildPageHeader();
    buildYearBlock();
    ApplyPageFooter(AddPageFooterBand(report_), context.settings);
    // Built last: the pager needs the finished report and the continued heading that
    // buildYearBlock creates.
    pager_.emplace(report_, *continued_);

    // Resets the walk at the start of each run, so a second print starts again at the first year;
    // nothing prints when Year01.TXT is empty.
    report_.beforePrint = [this](bool& print) {
        yearIndex_ = 0;
        rowIndex_ = 0;
        currentYear_.clear();
        print = !years_.empty();
    };
}

void TfrmPmtBalRpt::buildPageHeader() {
    const double width = report_.page.contentWidth();
    Band& header =
        report_.createBand(BandType::PageHeader, QStringLiteral("PageHeader"), kPageHeaderHeight);
    AddClientBlock(header, QPointF(0, 0));
    header.addLabel(QStringLiteral("PageNumber"), QRectF(width - 200, 0, 200, 14), QString(),
                    Arial(9, true), Qt::AlignRight | Qt::AlignTop);
    AddDatePrepared(header, QRectF(width - 300, 16, 300, 14));
    header.addLabel(QStringLiteral("StrategyData"), QRectF(width - 400, 32, 400, 14), QString(),
                    Arial(9, true), Qt::AlignRight | Qt::AlignTop);
    header.addLabel(QStringLiteral("PledgeData"), QRectF(width - 400, 46, 400, 14), QString(),
                    Arial(9, true), Qt::AlignRight | Qt::AlignTop);
    header.addLabel(QStringLiteral("lblTitle"), QRectF(0, 68, width, 24), report_.title,
                    Arial(14, true), Qt::AlignHCenter | Qt::AlignTop);
    // Filled at print time so each page shows its own page number.
    header.beforePrint = [this, &header](bool&) {
        header.get<Label>(QStringLiteral("StrategyData")).caption = ToQString(summary_[0]);
        header.get<Label>(QStringLiteral("PledgeData")).caption = ToQString(summary_[1]);
        header.get<Label>(QStringLiteral("PageNumber")).caption =
            QStringLiteral("Page %1").arg(report_.pageNumber());
        FillClientBlock(header, client_, DatePrepared(), report_.page.contentWidth());
    };
    report_.pageHeader = &header;
    pageHeader_ = &header;
}

void TfrmPmtBalRpt::buildYearBlock() {
    const double titlesHeight = table_.titleHeight();
    const QString yearWord = balances() ? QStringLiteral(" Balances") : QStringLiteral(" Payments");

    // The year heading: the year, then the column titles.
    DataBand& year = report_.createDataBand(BandType::Detail, QStringLiteral("YearHeader"),
                                            kYearLabelHeight + titlesHeight + 2);
    year.addLabel(QStringLiteral("LabelThisYear"), QRectF(0, 2, 300, 15), QString(),
                  Arial(10, true));
    table_.addTitles(year, kYearLabelHeight);
    year.needData = [this] { return nextYear(); };
    // Runs once per year, after nextYear has set currentYear_. It restarts the row shading, counts
    // the year's rows and settles the footer height, and only then passes the block's sizes to the
    // pager.
    year.beforePrint = [this, &year, yearWord](bool&) {
        year.get<Label>(QStringLiteral("LabelThisYear")).caption =
            ToQString(currentYear_) + yearWord;
        shading_ = 1;
        // Counts every entry in rowYears_ that matches this year, not only a contiguous run.
        rowsInYear_ =
            static_cast<int>(std::count(rowYears_.begin(), rowYears_.end(), currentYear_));
        // Only the balance report shows totals, and only for a year with two or more rows.
        const bool totals = balances() && rowsInYear_ > 1;
        table_.showTotals(*yearFooter_, totals);
        // The totals line, when there is one, keeps the same band below it.
        yearFooter_->height = totals ? kTotalsTop + kRowHeight + kFooterHeight : kFooterHeight;
        if (legend_) {
            legend_->enabled = markMonths(year);
            // The legend sits one unit below the totals line (top 17), or at the top of the footer
            // (top 1) when there are no totals.
            legend_->geometry.moveTop(totals ? kTotalsTop + kRowHeight + 1 : 1);
            if (legend_->enabled) {
                yearFooter_->height += kLegendHeight;
            }
        }
        // Runs last, after the footer height already includes the totals and legend, so the pager
        // gets the block's full size.
        pager_->startBlock(year.printHeight(), kRowHeight, rowsInYear_, yearFooter_->height);
    };
    year.afterPrint = [this](bool printed) {
        if (printed) {
            // Clears the month sums when a year heading prints; the rows that follow add into
            // them.
            totals_.fill(0);
        }
    };
    report_.details.push_back(&year);
    yearHeader_ = &year;

    // The same heading on a page that continues a year block.
    Band& continued = report_.createBand(BandType::ColumnHeader, QStringLiteral("ContinuedHeader"),
                                         kYearLabelHeight + titlesHeight + 2);
    continued.addLabel(QStringLiteral("LabelContinued"), QRectF(0, 2, 300, 15), QString(),
                       Arial(10, true));
    table_.addTitles(continued, kYearLabelHeight);
    continued_ = &continued;

    DataBand& rows =
        report_.createDataBand(BandType::SubDetail, QStringLiteral("Rows"), kRowHeight);
    table_.addCells(rows);
    rows.needData = [this] { return nextRow(); };
    // shading_ counts the year's rows from 1; the pager receives the zero-based row number within
    // the block.
    rows.beforePrint = [this, &rows](bool&) {
        ReportTable::ShadeRow(rows, shading_, shade_);
        table_.fitCells(rows, kCellPadding);
        pager_->beforeRow(shading_ - 1);
    };
    rows.afterPrint = [this, &rows](bool printed) {
        if (!printed) {
            return;
        }
        ++shading_;
        for (std::size_t m = 0; m < 12; ++m) {
            // Reads each month's figure back from its printed cell caption, so the footer totals
            // only rows that actually printed.
            totals_[m] +=
                MoneyToInt(rows.get<Label>(table_.columns()[m + 1].cell).caption.toStdString());
        }
    };
    year.subDetails.push_back(&rows);
    rows_ = &rows;

    Band& footer =
        report_.createBand(BandType::GroupFooter, QStringLiteral("YearFooter"), kFooterHeight);
    table_.addTotals(footer, kTotalsTop, Arial(9, true));
    footer.get<Label>(QStringLiteral("RBal00")).caption = QStringLiteral("Remaining Balance");
    footer.beforePrint = [this, &footer](bool&) {
        QStringList texts{QStringLiteral("Remaining Balance")};
        for (const std::int64_t total : totals_) {
            // A month whose total is zero or negative is left blank.
            texts << (total > 0 ? ToQString(IntText(total)) : QString());
        }
        table_.setTotals(footer, texts);
        table_.fitTotals(footer, kCellPadding);
    };
    // Created only when events.sum lists lump sums; otherwise legend_ stays null and the year
    // heading skips the legend.
    if (!lumpSumMonths_.empty()) {
        legend_ = &footer.addLabel(
            QStringLiteral("LumpSumLegend"), QRectF(0, 1, 400, kLegendHeight - 2),
            QStringLiteral("%1 Lump sum paid this month").arg(QLatin1String(kLumpSumMark)),
            Arial(8, false, true), Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Closes the pager's block once the footer has been handled, whether or not it printed.
    footer.afterPrint = [this](bool) { pager_->endBlock(); };
    // Attaching the footer to the row band makes it follow each year's last row.
    rows.footer = &footer;
    yearFooter_ = &footer;
}

// Takes the next year and reports whether it got one: after the increment, more is true exactly
// when the old index was inside years_. With two years, the third call clears currentYear_, leaves
// yearIndex_ at 3 and returns false.
bool TfrmPmtBalRpt::nextYear() {
    if (yearIndex_ < years_.size()) {
        currentYear_ = years_[yearIndex_];
    } else {
        currentYear_.clear();
    }
    ++yearIndex_;
    const bool more = years_.size() >= yearIndex_;
    if (more) {
        // The continued heading is updated here, before the year's rows print, so a page break
        // inside this year shows the right year and marks.
        continued_->get<Label>(QStringLiteral("LabelContinued")).caption =
            ToQString(currentYear_) + (balances() ? QStringLiteral(" Balances (continued)")
                                                  : QStringLiteral(" Payments (continued)"));
        if (!lumpSumMonths_.empty()) {
            markMonths(*continued_);
        }
    }
    return more;
}

// Sets every month title and reports whether any month is marked. A (year, month) pair matches
// when the decimal digits of the year equal currentYear_ and the 1-based month equals m + 1; a
// matching pair with month 3 makes the label lblMonth03Title1 read "Mar*".
bool TfrmPmtBalRpt::markMonths(Band& heading) const {
    bool any = false;
    for (int m = 0; m < 12; ++m) {
        const bool marked =
            std::any_of(lumpSumMonths_.begin(), lumpSumMonths_.end(), [&](const auto& ym) {
                return std::to_string(ym.first) == currentYear_ && ym.second == m + 1;
            });
        heading.get<Label>(QStringLiteral("lblMonth%1Title1").arg(m + 1, 2, 10, QLatin1Char('0')))
            .caption = QString::fromLatin1(kMonthNames[m]) +
                       (marked ? QLatin1String(kLumpSumMark) : QLatin1String());
        any = any || marked;
    }
    return any;
}

bool TfrmPmtBalRpt::nextRow() {
    // Ends the year at the last row or at the first row of a different year; rowIndex_ is left on
    // that row for the next year to pick up.
    if (rowIndex_ >= rowYears_.size() || rowYears_[rowIndex_] != currentYear_) {
        return false;
    }
    // One text for the name column, then one per month file, in column order.
    QStringList texts{ToQString(names_[rowIndex_])};
    for (const auto& month : months_) {
        texts << ToQString(month[rowIndex_]);
    }
    table_.setCells(*rows_, texts);
    ++rowIndex_;
    return true;
}

} // namespace quenta::reports

// Kind 0 exports the payment report and every other value the balance report, through the plan
// report list.
extern "C" void PmtBalReport(unsigned char kind) {
    using namespace quenta::reports;
    RunReportExport(PlanReports(), kind == 0 ? "payment" : "balance");
}
