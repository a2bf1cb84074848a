/*
 * Builds a portrait letter-page sample: a title band with client block, title and prepared date,
 * and one tall child body band that holds two bar charts with shadows and legends, two pictured
 * headings, four numbered points, an area chart and the personal message. Chart bars take their
 * colours from the constructor's settings, while the body's beforePrint recolours the legend
 * squares and rebuilds the message from context_ each time the body prints. The message label
 * wraps and stretches, and the ContinuedText made after it is fitted inside that same hook, after
 * the caption is set, carrying overflow to the next page.
 */
#include "report-builder/SampleReports.h"

#include "report-common/ContinuedText.h"
#include "report-common/Placeholders.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportPictures.h"
#include "report-common/ReportSettings.h"

namespace quenta::reports {
using namespace platform::report;
using platform::chart::ChartData;
using platform::chart::ChartKind;

namespace {

constexpr double kTitleHeight = 76;
// Every element below is placed by offsets inside this single band: charts and first heading at 0,
// second heading at 262, area chart at 372, message at 684.
constexpr double kBodyHeight = 800;
constexpr double kChartWidth = 210;
constexpr double kChartHeight = 190;
constexpr double kAreaTop = 372;
constexpr double kAreaHeight = 290;
constexpr double kMessageTop = 684;
// Side of the square heading pictures; the heading text fills the width between them.
constexpr double kPicture = 30;

// One value per year, labelled 1 to 22 on the area chart; the last, 381269, is the figure quoted
// in point 4.
constexpr double kWealth[] = {5026,   10579,  16712,  23489,  30974,  39244,  48380,  58472,
                              69621,  81937,  95544,  110575, 127180, 145523, 165788, 188174,
                              212905, 240225, 270406, 303747, 340580, 381269};

// Two bars, Norm and Accel, coloured from `s` when the form is built; the legend squares below are
// coloured separately at print time.
ChartData BarChart(const QString& title, double norm, double accel, const ReportSettings& s) {
    ChartData chart;
    chart.kind = ChartKind::Bar;
    chart.title = {title};
    chart.titleBold = true;
    chart.points = {{QStringLiteral("Norm"), norm, FromWinColor(s.NormColor)},
                    {QStringLiteral("Accel"), accel, FromWinColor(s.AccelColor)}};
    chart.showMarks = true;
    chart.showLegend = false;
    chart.gradient = true;
    chart.gradientStart = Qt::white;
    chart.gradientEnd = QColor(190, 206, 228);
    return chart;
}

ChartData WealthChart(const ReportSettings& s) {
    ChartData chart;
    chart.kind = ChartKind::Area;
    chart.title = {QStringLiteral("$400 Invested Monthly @ 10% For 22 Years")};
    chart.titleBold = true;
    chart.showMarks = false;
    chart.showLegend = false;
    chart.bottomAxisTitle = QStringLiteral("Length in Years");
    chart.leftAxisFormat = QStringLiteral("$#,###0.###");
    for (std::size_t i = 0; i < std::size(kWealth); ++i) {
        chart.points.push_back({QString::number(i + 1), kWealth[i], FromWinColor(s.WealthColor)});
    }
    chart.axisMin = 0;
    // Leaves 10% headroom above the largest value; for 381269 the axis ends near 419396. Computed
    // after the loop so every point is counted.
    chart.axisMax = 1.1 * chart.maxValue();
    return chart;
}

// A chart on a black drop shadow, with a legend of two squares under it.
void AddBarChart(Band& body, const QString& name, double left, const ChartData& data) {
    // A black box the chart's size, offset 4 right and 4 down and added before the chart itself.
    body.addBox(name + QStringLiteral("Shadow"), QRectF(left + 4, 4, kChartWidth, kChartHeight),
                Qt::black, QColor(), 0);
    body.add<ChartElement>(name, QRectF(left, 0, kChartWidth, kChartHeight), data);
    // The legend starts 12 below the chart, two rows 16 apart. Squares Legend1 and Legend2 are
    // added with no fill; the body's beforePrint sets it.
    const double top = kChartHeight + 12;
    const QString legend[] = {QStringLiteral("Normal Payoff Method"),
                              QStringLiteral("Accelerated Payoff Method")};
    for (int i = 0; i < 2; ++i) {
        const double y = top + 16 * i;
        body.addBox(name + QStringLiteral("Legend%1").arg(i + 1), QRectF(left + 8, y + 2, 9, 9),
                    QColor(), Qt::black, 0.75);
        body.addLabel(name + QStringLiteral("LegendText%1").arg(i + 1),
                      QRectF(left + 22, y, kChartWidth - 22, 13), legend[i], Arial(8));
    }
}

void AddHeading(Band& body, const QString& name, double top, double left, double width,
                const QString& text, ReportPicture leftPicture, ReportPicture rightPicture) {
    // Left picture, centred text 6 below the top and 2 * kPicture narrower than the heading, then
    // the right picture flush with the heading's right edge.
    body.add<ImageElement>(name + QStringLiteral("Picture1"), QRectF(left, top, kPicture, kPicture),
                           DrawReportPicture(leftPicture));
    body.addLabel(name, QRectF(left + kPicture, top + 6, width - 2 * kPicture, 20), text,
                  Arial(12, true), Qt::AlignHCenter | Qt::AlignTop);
    body.add<ImageElement>(name + QStringLiteral("Picture2"),
                           QRectF(left + width - kPicture, top, kPicture, kPicture),
                           DrawReportPicture(rightPicture));
}

// A numbered point: its number, then one or two lines of text.
void AddPoint(Band& body, int number, double left, double top, double width,
              const QStringList& lines) {
    // The number takes an 18-wide cell; each text line sits 14 below the previous one, indented by
    // 18, so a two-line point needs 28 of height.
    body.addLabel(QStringLiteral("lblPoint%1").arg(number), QRectF(left, top, 18, 14),
                  QStringLiteral("%1.").arg(number), Arial(9, true));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        body.addLabel(QStringLiteral("lblPoint%1Line%2").arg(number).arg(i + 1),
                      QRectF(left + 18, top + 14 * static_cast<double>(i), width - 18, 14),
                      lines[i], Arial(9));
    }
}

} // namespace

// Defined here, where ContinuedText is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
TfrmBlank03::~TfrmBlank03() = default;

TfrmBlank03::TfrmBlank03(const ReportContext& context)
    : ReportForm(QStringLiteral("Sample Portrait Report"), context) {
    report_.page.size = QPageSize::Letter;
    report_.page.orientation = QPageLayout::Portrait;
    report_.page.margins = QMarginsF(Inches(0.5), Inches(0.5), Inches(0.5), Inches(0.5));
    const double width = report_.page.contentWidth();
    const ReportSettings& s = context.settings;

    Band& title = report_.createBand(BandType::Title, QStringLiteral("TitleBand1"), kTitleHeight);
    report_.titleBand = &title;
    AddClientBlock(title, QPointF(0, 0), 240);
    FillClientBlock(title, SampleClientLines(), std::string(), width);
    title.addLabel(QStringLiteral("lblTitle"), QRectF(0, 22, width, 24),
                   QStringLiteral("Sample Financial Profile"), Arial(14, true), Qt::AlignHCenter);
    AddDatePrepared(title, QRectF(width - 260, 0, 260, 14));

    Band& body = report_.createBand(BandType::Child, QStringLiteral("DetailBand1"), kBodyHeight);
    title.child = &body;

    // The charts are filled when the form is created.
    AddBarChart(body, QStringLiteral("ChartInterest"), 0,
                BarChart(QStringLiteral("Interest Cost"), 15083, 3394, s));
    // Placed 4 short of the right edge so its shadow, shifted 4 right, ends exactly at the content
    // width.
    AddBarChart(body, QStringLiteral("ChartLength"), width - kChartWidth - 4,
                BarChart(QStringLiteral("Length In Months"), 304, 37, s));

    // The middle column starts 16 past the left chart and keeps the same gap before the right one;
    // with a content width of 720 it is 720 - 2 * 226 = 268 wide.
    const double middle = kChartWidth + 16;
    const double middleWidth = width - 2 * middle;
    AddHeading(body, QStringLiteral("lblDebtManagement"), 0, middle, middleWidth,
               QStringLiteral(" Debt Management "), ReportPicture::Calendar,
               ReportPicture::CutCard);
    Label& intro = body.addLabel(
        QStringLiteral("lblCongratulations"), QRectF(middle, 38, middleWidth, 70),
        QStringLiteral("Congratulations on your decision to take charge of your financial "
                       "future. By following your personalized accelerated debt repayment plan "
                       "you will:"),
        Arial(9));
    intro.wordWrap = true;
    const double pointsLeft = middle + 8;
    const double pointsWidth = middleWidth - 8;
    // Tops 112, 134 and 170 leave room for point 2's two lines (134 + 28 = 162) before point 3.
    AddPoint(body, 1, pointsLeft, 112, pointsWidth,
             {QStringLiteral("Save $11,689 in interest charges.")});
    AddPoint(
        body, 2, pointsLeft, 134, pointsWidth,
        {QStringLiteral("Be debt free 22 years and 3 months"), QStringLiteral("ahead of time.")});
    AddPoint(body, 3, pointsLeft, 170, pointsWidth,
             {QStringLiteral("Discipline yourself to live without"),
              QStringLiteral("$400 each month.")});

    const double wealthLeft = middle;
    const double wealthWidth = middleWidth;
    AddHeading(body, QStringLiteral("lblWealthBuilding"), 262, wealthLeft, wealthWidth,
               QStringLiteral(" $  Wealth Building  $ "), ReportPicture::CoinStack,
               ReportPicture::GrowthChart);
    // Point 4 is placed by fixed margins of 150 on each side rather than by the middle column.
    AddPoint(body, 4, 150, 302, width - 300,
             {QStringLiteral("Have $381,269 if you invest this $400 every month"),
              QStringLiteral("and manage 10% annual return over the next 22 years.")});

    // Shifted 4 right and 4 down and 4 narrower than the content width, so, like the bar shadows,
    // it ends at the right edge.
    body.addBox(QStringLiteral("ChartWealthShadow"),
                QRectF(4, kAreaTop + 4, width - 4, kAreaHeight), Qt::black, QColor(), 0);
    body.add<ChartElement>(QStringLiteral("ChartWealth"),
                           QRectF(0, kAreaTop, width - 4, kAreaHeight), WealthChart(s));

    // Starts 60 high; wordWrap and autoStretch let it grow with the message text.
    Label& message = body.addLabel(QStringLiteral("lblMessage"), QRectF(0, kMessageTop, width, 60),
                                   QString(), Arial(10));
    message.wordWrap = true;
    message.autoStretch = true;

    // Before the body prints: the legend squares and the message as the settings stand.
    body.beforePrint = [this, &body](bool&) {
        const ReportSettings& now = context_.settings;
        for (const QString& chart :
             {QStringLiteral("ChartInterest"), QStringLiteral("ChartLength")}) {
            body.get<Shape>(chart + QStringLiteral("Legend1")).fill = FromWinColor(now.NormColor);
            body.get<Shape>(chart + QStringLiteral("Legend2")).fill = FromWinColor(now.AccelColor);
        }
        body.get<Label>(QStringLiteral("lblMessage")).caption = ToQString(SubstitutePlaceholders(
            context_.personalMessage, SamplePlaceholderValues(context_.currency)));
        // message_ is only assigned below, but it is set before the report can print; fit() has to
        // follow the caption so it measures the new text.
        message_->fit();
    };
    // A message longer than the room above the footer goes on at the top of the next page.
    message_ = std::make_unique<ContinuedText>(report_, message, 0);

    report_.beforePrint = [this, &title](bool&) {
        // Copies the prepared date into the title's date label each time the report is generated.
        title.get<Label>(QStringLiteral("LblDatePrepared")).caption = ToQString(datePrepared_);
    };

    ApplyPageFooter(AddPageFooterBand(report_), context.settings);
}

} // namespace quenta::reports
