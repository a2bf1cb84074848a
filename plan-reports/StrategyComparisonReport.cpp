/*
 * Lays out the strategy comparison. A title band holds the client, the date, the title and a line
 * about the normal payoff, and a page header serves the later pages. A detail band prints its rows
 * grouped by pledge, and each group opens with a pledge heading and the table titles. A summary
 * band holds the balance chart. The rows walk one flat index, next_, over every pledge and every
 * strategy row; the pledge_ derived from it drives both the group key and the heading caption. The
 * report's beforePrint resets next_, pledge_ and lineNumber_, so each printing starts over.
 */
#include "plan-reports/StrategyComparisonReport.h"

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
constexpr double kTitleHeight = 124;
constexpr double kTitleTop = 78;
constexpr double kPageHeaderHeight = 110;
constexpr double kChartHeight = 300;
const QColor kNormalLine = QColor::fromRgb(kNormalCurveRgb);
const QColor kAccelLine = QColor::fromRgb(kAccelCurveRgb);

// No column has a totals cell. Best is centred and holds text only on the best row.
std::vector<TableColumn> Columns() {
    return {
        {QStringLiteral("Strategy"), 0, 200, Qt::AlignLeft, {QStringLiteral("Strategy")}, {}},
        {QStringLiteral("DebtFree"),
         205,
         95,
         Qt::AlignRight,
         {QStringLiteral("Debt Free"), QStringLiteral("Date")},
         {}},
        {QStringLiteral("Months"), 305, 70, Qt::AlignRight, {QStringLiteral("Months")}, {}},
        {QStringLiteral("Interest"),
         380,
         110,
         Qt::AlignRight,
         {QStringLiteral("Total"), QStringLiteral("Interest")},
         {}},
        {QStringLiteral("Saved"),
         495,
         105,
         Qt::AlignRight,
         {QStringLiteral("Interest"), QStringLiteral("Saved")},
         {}},
        {QStringLiteral("Best"), 608, 60, Qt::AlignHCenter, {QStringLiteral("Best")}, {}},
    };
}

} // namespace

TfrmStrategyComparisonRpt::TfrmStrategyComparisonRpt(const ReportContext& context)
    : ReportForm(QStringLiteral("Strategy Comparison"), context),
      table_(Columns(), Arial(9), Arial(9, true), kRowHeight) {
    texts_ = ParseComparisonFile(ReadReportFile(context.exchangeFolder, "compare.sum"));
    client_ = ReadClientLines(context.exchangeFolder);
    shade_ = FromWinColor(context.settings.ShadeColor);

    report_.page = SummaryPage();
    buildTitle();
    buildPageHeader();
    buildRows();
    buildChart();
    ApplyPageFooter(AddPageFooterBand(report_), context.settings);
    report_.beforePrint = [this](bool& print) {
        next_ = 0;
        pledge_ = 0;
        lineNumber_ = 1;
        print = true;
    };
}

void TfrmStrategyComparisonRpt::buildTitle() {
    const double width = report_.page.contentWidth();
    Band& title = report_.createBand(BandType::Title, QStringLiteral("TitleBand1"), kTitleHeight);
    AddClientBlock(title, QPointF(0, 0));
    AddDatePrepared(title, QRectF(width - 300, 0, 300, 14));
    title.addLabel(QStringLiteral("lblTitle"), QRectF(0, kTitleTop, width, 24), report_.title,
                   Arial(14, true), Qt::AlignHCenter | Qt::AlignTop);
    // This line is built once from the parsed file, as "Normal payoff: debt free <date> after
    // <months> months, <interest> interest."
    title.addLabel(QStringLiteral("lblNormal"), QRectF(0, 104, width, 16),
                   QStringLiteral("Normal payoff: debt free ") + ToQString(texts_.normDate) +
                       QStringLiteral(" after ") + ToQString(texts_.normMonths) +
                       QStringLiteral(" months, ") + ToQString(texts_.normInterest) +
                       QStringLiteral(" interest."),
                   Arial(9), Qt::AlignHCenter | Qt::AlignTop);
    title.beforePrint = [this, &title](bool&) {
        FillClientBlock(title, client_, DatePrepared(), report_.page.contentWidth());
    };
    report_.titleBand = &title;
}

void TfrmStrategyComparisonRpt::buildPageHeader() {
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
    // The first page has all of it in its title band.
    report_.pageHeaderOnFirstPage = false;
}

void TfrmStrategyComparisonRpt::buildRows() {
    const double pledgeHeight = 22;
    // The pledge label takes the first 22 points and the table titles start just below it, with 4
    // points to spare at the bottom.
    Band& heading = report_.createBand(BandType::GroupHeader, QStringLiteral("PledgeHeader"),
                                       pledgeHeight + table_.titleHeight() + 4);
    heading.addLabel(QStringLiteral("lblPledge"), QRectF(0, 4, 300, 16), QString(), Arial(10, true),
                     Qt::AlignLeft | Qt::AlignVCenter);
    table_.addTitles(heading, pledgeHeight);

    DataBand& rows =
        report_.createDataBand(BandType::Detail, QStringLiteral("DetailBand1"), kRowHeight);
    table_.addCells(rows);
    rows.needData = [this] { return DetailLineNeedData(); };
    rows.beforePrint = [this, &rows](bool&) { ReportTable::ShadeRow(rows, lineNumber_, shade_); };
    rows.afterPrint = [this](bool printed) {
        if (printed) {
            ++lineNumber_;
        }
    };
    DataBand::Group group;
    // The key changes each time DetailLineNeedData moves pledge_ on, which opens a new group and
    // prints the heading again.
    group.key = [this] { return QString::number(pledge_); };
    group.header = &heading;
    // The caption uses the current pledge_. Restarting lineNumber_ makes each pledge's rows shade
    // from their first row. pledge_ stays below the pledge count because next_ is kept under rows
    // times pledges.
    heading.beforePrint = [this, &heading](bool&) {
        heading.get<Label>(QStringLiteral("lblPledge")).caption =
            QStringLiteral("Pledge Money:  ") + ToQString(texts_.pledges[pledge_]);
        lineNumber_ = 1;
    };
    rows.groups.push_back(group);
    report_.details.push_back(&rows);
    rows_ = &rows;
}

// Maps next_ to a pledge and a strategy row. With 7 rows and 3 pledges, next_ 9 gives pledge 9 / 7
// = 1 and row 9 % 7 = 2, and rows end when next_ reaches 21. With no rows or no pledges, nothing
// prints. Each row's cells are indexed by pledge_, so a row needs one cell per pledge.
bool TfrmStrategyComparisonRpt::DetailLineNeedData() {
    const std::size_t perPledge = texts_.rows.size();
    if (perPledge == 0 || next_ >= perPledge * texts_.pledges.size()) {
        return false;
    }
    pledge_ = next_ / perPledge;
    const ComparisonTexts::Row& row = texts_.rows[next_ % perPledge];
    const ComparisonTexts::Cell& cell = row.cells[pledge_];
    table_.setCells(*rows_, {ToQString(row.name), ToQString(cell.date), ToQString(cell.months),
                             ToQString(cell.interest), ToQString(cell.saved),
                             cell.best ? QStringLiteral("Best") : QString()});
    // The band's labels carry over from row to row, so bold is set on or off for every cell of
    // every row, not only turned on for the best one.
    for (const auto& column : table_.columns()) {
        Label& label = rows_->get<Label>(column.cell);
        label.font.bold = cell.best;
    }
    Label& best = rows_->get<Label>(QStringLiteral("Best"));
    // Other rows get QColor(), so the yellow of an earlier best row does not stay.
    best.background = cell.best ? FromWinColor(kLightYellow) : QColor();
    // next_ is advanced only after this row's pledge and strategy have been taken from it.
    ++next_;
    return true;
}

void TfrmStrategyComparisonRpt::buildChart() {
    const double width = report_.page.contentWidth();
    Band& summary =
        report_.createBand(BandType::Summary, QStringLiteral("SummaryBand1"), kChartHeight + 20);
    platform::chart::ChartData data;
    data.kind = platform::chart::ChartKind::Line;
    data.title = {ToQString(texts_.chartTitle)};
    data.titlePointSize = 10;
    data.titleBold = true;
    data.showMarks = false;
    data.showLegend = true;
    data.bottomAxisTitle = QStringLiteral("Months");
    data.leftAxisFormat = QStringLiteral("#,##0");
    platform::chart::ChartLine normal{QStringLiteral("Normal payoff"), kNormalLine, {}};
    platform::chart::ChartLine accel{QStringLiteral("Accelerated payoff"), kAccelLine, {}};
    // A point is added while the previous accelerated value was not 0, so the line keeps its first
    // 0 and then stops: values 500, 200, 0, 0 give three points.
    std::int64_t lastAccel = -1;
    for (const auto& p : texts_.points) {
        normal.points.emplace_back(static_cast<double>(p[0]), static_cast<double>(p[1]));
        // After the accelerated plan ends its line stays at 0 only up to its last month.
        if (lastAccel != 0) {
            accel.points.emplace_back(static_cast<double>(p[0]), static_cast<double>(p[2]));
        }
        lastAccel = p[2];
    }
    data.lines = {normal, accel};
    summary.add<ChartElement>(QStringLiteral("chtBalance"), QRectF(0, 20, width, kChartHeight),
                              data);
    report_.summary = &summary;
}

} // namespace quenta::reports

// Runs the "compare" entry of the plan report list.
extern "C" void StrategyComparisonReport() {
    quenta::reports::RunReportExport(quenta::reports::PlanReports(), "compare");
}
