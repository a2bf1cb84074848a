/*
 * Lays out the progress review as bands. A title band holds the client block, the date, the
 * heading, the plan line and the table titles, and a page header serves the later pages. One
 * detail row is printed per creditor line of review.sum, then a summary band with totals and a
 * result memo, followed by a child band holding the chart. The constructor parses review.sum and
 * client.dat before any build step, since every step reads texts_ or client_. next_ and
 * lineNumber_ are shared: the report's beforePrint resets them and the detail band's callbacks
 * advance them.
 */
#include "plan-reports/ProgressReviewReport.h"

#include "plan-reports/PlanReportList.h"
#include "plan-reports/include/tavixrpp.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportExport.h"
#include "report-common/ReportFiles.h"
#include "report-common/ReportSettings.h"

namespace quenta::reports {
using namespace platform::report;

namespace {

constexpr double kRowHeight = 15;
constexpr double kTitleTop = 78;
constexpr double kHeadingTop = 104;
constexpr double kPlanLineTop = 124;
constexpr double kTableTop = 146;
constexpr double kPageHeaderHeight = 110;
constexpr double kChartHeight = 290;
// The planned total is drawn as a blue line and the actual review totals as red points.
const QColor kPlannedLine = QColor::fromRgb(0x266FA2);
const QColor kActualPoints = QColor::fromRgb(0xB22222);

// Each column gives a cell name, left edge, width, alignment, title lines and totals cell name;
// Creditor has no total. Each left edge leaves 10 points after the previous column, e.g. 0 + 220 +
// 10 = 230.
std::vector<TableColumn> Columns() {
    return {
        {QStringLiteral("Creditor"), 0, 220, Qt::AlignLeft, {QStringLiteral("Creditor")}, {}},
        {QStringLiteral("Planned"),
         230,
         130,
         Qt::AlignRight,
         {QStringLiteral("Planned"), QStringLiteral("Balance")},
         QStringLiteral("TotPlanned")},
        {QStringLiteral("Actual"),
         370,
         140,
         Qt::AlignRight,
         {QStringLiteral("Actual"), QStringLiteral("Balance")},
         QStringLiteral("TotActual")},
        {QStringLiteral("Difference"),
         520,
         150,
         Qt::AlignRight,
         {QStringLiteral("Less Owed"), QStringLiteral("Than Planned")},
         QStringLiteral("TotDifference")},
    };
}

} // namespace

TfrmProgressReviewRpt::TfrmProgressReviewRpt(const ReportContext& context)
    : ReportForm(QStringLiteral("Progress Review"), context),
      table_(Columns(), Arial(9), Arial(9, true), kRowHeight) {
    texts_ = ParseReviewFile(ReadReportFile(context.exchangeFolder, "review.sum"));
    client_ = ReadClientLines(context.exchangeFolder);
    shade_ = FromWinColor(context.settings.ShadeColor);

    // The page has to be set before the build steps, because each one sizes its labels by
    // report_.page.contentWidth().
    report_.page = SummaryPage();
    buildTitle();
    buildPageHeader();
    buildRows();
    buildSummary();
    ApplyPageFooter(AddPageFooterBand(report_), context.settings);
    // Resetting here makes every printing of the report start again at the first creditor line
    // with the first shading count.
    report_.beforePrint = [this](bool& print) {
        next_ = 0;
        lineNumber_ = 1;
        print = true;
    };
}

void TfrmProgressReviewRpt::buildTitle() {
    const double width = report_.page.contentWidth();
    Band& title = report_.createBand(BandType::Title, QStringLiteral("TitleBand1"),
                                     kTableTop + table_.titleHeight() + 4);
    AddClientBlock(title, QPointF(0, 0));
    AddDatePrepared(title, QRectF(width - 300, 0, 300, 14));
    title.addLabel(QStringLiteral("lblTitle"), QRectF(0, kTitleTop, width, 24), report_.title,
                   Arial(14, true), Qt::AlignHCenter | Qt::AlignTop);
    title.addLabel(QStringLiteral("lblHeading"), QRectF(0, kHeadingTop, width, 18),
                   ToQString(texts_.heading), Arial(11, true), Qt::AlignHCenter | Qt::AlignTop);
    title.addLabel(QStringLiteral("lblPlan"), QRectF(0, kPlanLineTop, width, 16),
                   ToQString(texts_.planLine), Arial(9), Qt::AlignHCenter | Qt::AlignTop);
    table_.addTitles(title, kTableTop);
    // The client block is filled when the band prints, not when it is built.
    title.beforePrint = [this, &title](bool&) {
        FillClientBlock(title, client_, DatePrepared(), report_.page.contentWidth());
    };
    report_.titleBand = &title;
}

void TfrmProgressReviewRpt::buildPageHeader() {
    const double width = report_.page.contentWidth();
    Band& header =
        report_.createBand(BandType::PageHeader, QStringLiteral("PageHeader1"), kPageHeaderHeight);
    AddClientBlock(header, QPointF(0, 0));
    AddDatePrepared(header, QRectF(width - 300, 0, 300, 14));
    header.addLabel(QStringLiteral("lblTitle"), QRectF(0, kTitleTop, width, 24), report_.title,
                    Arial(14, true), Qt::AlignHCenter | Qt::AlignTop);
    header.beforePrint = [this, &header](bool&) {
        FillClientBlock(header, client_, DatePrepared(), report_.page.contentWidth());
    };
    report_.pageHeader = &header;
    // Page 1 already shows all of this in its title band.
    report_.pageHeaderOnFirstPage = false;
}

void TfrmProgressReviewRpt::buildRows() {
    DataBand& rows =
        report_.createDataBand(BandType::Detail, QStringLiteral("DetailBand1"), kRowHeight);
    table_.addCells(rows);
    // Hands out one review line per call and returns false after the last one. rows_ is set at the
    // end of buildRows, before any row can be asked for.
    rows.needData = [this] {
        if (next_ >= texts_.lines.size()) {
            return false;
        }
        const ReviewReportTexts::Line& line = texts_.lines[next_++];
        table_.setCells(*rows_, {ToQString(line.name), ToQString(line.planned),
                                 ToQString(line.actual), ToQString(line.difference)});
        table_.fitCells(*rows_, 2);
        return true;
    };
    // lineNumber_ goes up in afterPrint only when the row really printed, so a row that did not
    // print does not change the shading of the next.
    rows.beforePrint = [this, &rows](bool&) { ReportTable::ShadeRow(rows, lineNumber_, shade_); };
    rows.afterPrint = [this](bool printed) {
        if (printed) {
            ++lineNumber_;
        }
    };
    report_.details.push_back(&rows);
    rows_ = &rows;
}

void TfrmProgressReviewRpt::buildSummary() {
    const double width = report_.page.contentWidth();
    // The memo starts at 30 and is 46 high, which fits the 80-point band; autoStretch lets a
    // longer note grow it.
    Band& summary = report_.createBand(BandType::Summary, QStringLiteral("SummaryBand1"), 80);
    summary.addLabel(QStringLiteral("lblTotal"), QRectF(0, 4, 220, 16), QStringLiteral("Total"),
                     Arial(9, true), Qt::AlignLeft | Qt::AlignTop);
    table_.addTotals(summary, 4, Arial(9, true));
    // The totals come from review.sum as text; they are not summed from the rows.
    table_.setTotals(summary, {ToQString(texts_.totals.planned), ToQString(texts_.totals.actual),
                               ToQString(texts_.totals.difference)});
    table_.fitTotals(summary, 2);
    auto& memo = summary.add<Memo>(QStringLiteral("memoResult"), QRectF(0, 30, width, 46));
    memo.font = Arial(10);
    memo.paragraphSpacing = 4;
    memo.autoStretch = true;
    memo.addParagraph(ToQString(texts_.ahead));
    memo.addParagraph(ToQString(texts_.newDebtFree));
    // The Note heading and its lines appear only when review.sum has note lines.
    if (!texts_.note.empty()) {
        memo.addParagraph(QStringLiteral("Note:"), 0, 0);
        for (const std::string& line : texts_.note) {
            memo.addParagraph(ToQString(line), 12, 0);
        }
    }
    report_.summary = &summary;

    // The chart gets its own band, 16 points taller than the chart, linked below as the summary's
    // child.
    Band& chartBand =
        report_.createBand(BandType::Child, QStringLiteral("ChartBand1"), kChartHeight + 16);
    platform::chart::ChartData data;
    data.kind = platform::chart::ChartKind::Line;
    data.title = {QStringLiteral("Total owed: planned and actual")};
    data.titlePointSize = 10;
    data.titleBold = true;
    data.showMarks = false;
    data.showLegend = true;
    data.bottomAxisTitle = ToQString(texts_.chart.axisTitle);
    // The currency is put in front of a grouped whole-number format, e.g. "$" gives "$#,##0".
    data.leftAxisFormat = ToQString(context_.currency) + QStringLiteral("#,##0");
    platform::chart::ChartLine planned{QStringLiteral("Planned total"), kPlannedLine, {}};
    for (const auto& p : texts_.chart.planned) {
        planned.points.emplace_back(static_cast<double>(p[0]), static_cast<double>(p[1]));
    }
    platform::chart::ChartLine actual{
        QStringLiteral("Actual total at a review"), kActualPoints, {}};
    // Review totals are shown as points only, without a joining line.
    actual.pointsOnly = true;
    for (const auto& p : texts_.chart.actual) {
        actual.points.emplace_back(static_cast<double>(p[0]), static_cast<double>(p[1]));
    }
    data.lines = {planned, actual};
    chartBand.add<ChartElement>(QStringLiteral("chtReview"), QRectF(0, 16, width, kChartHeight),
                                data);
    summary.child = &chartBand;
}

} // namespace quenta::reports

// Runs the "review" entry of the plan report list.
extern "C" void ProgressReviewReport() {
    quenta::reports::RunReportExport(quenta::reports::PlanReports(), "review");
}
