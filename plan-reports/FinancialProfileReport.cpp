/*
 * Builds the one-page personal financial profile. It has two small bar charts comparing the normal
 * and accelerated payoff, debt-management and wealth-building sections with numbered items, an
 * area chart of yearly wealth, and a personal message. The constructor sets the page and builds
 * the header and detail band, and only then calls FormCreate. FormCreate reads client.dat,
 * info.sum, taglist.dat and wealth.dat, checks their lengths, and fills the charts and captions,
 * all through body_. At print time DetailBand1BeforePrint colours the legend boxes, substitutes
 * the taglist values into the personal message, and lets ContinuedText carry any overflow onto the
 * next page.
 */
#include "plan-reports/FinancialProfileReport.h"

#include "core/plan/Win1252.h"
#include "plan-reports/PlanReportList.h"
#include "plan-reports/include/tavixrpp.h"
#include "report-common/ContinuedText.h"
#include "report-common/Placeholders.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportFiles.h"
#include "report-common/ReportPictures.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace quenta::reports {
using namespace platform::report;
using platform::chart::ChartData;
using platform::chart::ChartKind;
using platform::chart::ChartPoint;

namespace {

constexpr double kHeaderHeight = 96;
constexpr double kBodyHeight = 790;
constexpr double kMessageGapOnNextPage = 12;

// More lines than count are accepted; only a shortfall throws, and the message names the file.
void RequireLines(const std::vector<std::string>& lines, std::size_t count, const char* file) {
    if (lines.size() < count) {
        throw std::runtime_error("The report file \"" + std::string(file) + "\" holds " +
                                 std::to_string(lines.size()) + " lines instead of " +
                                 std::to_string(count) + ".");
    }
}

// The whole text must parse as a base-10 integer. A leading minus is accepted, but spaces, commas,
// a plus sign or an empty line throw. A value too large for long long throws as well, because
// from_chars reports result_out_of_range.
long long WholeNumber(const std::string& text, std::size_t line, const char* file) {
    long long value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        throw std::runtime_error("Line " + std::to_string(line) + " of the report file \"" + file +
                                 "\" is not a whole number: \"" + text + "\".");
    }
    return value;
}

long long InfoNumber(const std::vector<std::string>& info, std::size_t line) {
    return WholeNumber(info[line - 1], line, "info.sum");
}

ChartData SmallBarChart(const QString& title) {
    ChartData c;
    c.kind = ChartKind::Bar;
    c.title = {title};
    c.titleBold = true;
    c.showMarks = true;
    c.showAxes = true;
    c.leftAxisFormat = QStringLiteral("#,##0");
    return c;
}

Label& AddItem(Band& band, const QString& number, double top) {
    // Names the number label from the number's first character, so "1." gives "lblItem1". The text
    // label is returned unnamed so the caller can name it or set its caption.
    band.addLabel(QStringLiteral("lblItem") + number.left(1), QRectF(150, top, 24, 16), number,
                  Arial(10, true), Qt::AlignRight | Qt::AlignTop);
    return band.addLabel(QString(), QRectF(182, top, 420, 16), QString(), Arial(10),
                         Qt::AlignLeft | Qt::AlignTop);
}

Label& AddLine(Band& band, const QString& name, double top, const QString& text = {}) {
    return band.addLabel(name, QRectF(182, top, 420, 16), text, Arial(10),
                         Qt::AlignLeft | Qt::AlignTop);
}

// A framed heading, centred, with a picture on its left.
void AddHeading(Band& band, const QString& name, double top, const QImage& picture) {
    const double width = 260;
    // Centred within a fixed 720-point width, so left is 230. The picture is 38 points square,
    // placed 44 points left of the heading and 8 points above it.
    const double left = (720 - width) / 2;
    Label& heading = band.addLabel(name, QRectF(left, top, width, 22), QString(), Arial(12, true),
                                   Qt::AlignCenter);
    heading.frame = FrameLines{true, true, true, true, 1.5, Qt::black};
    heading.background = QColor(Qt::white);
    band.add<ImageElement>(name + QStringLiteral("Picture"), QRectF(left - 44, top - 8, 38, 38),
                           picture);
}

} // namespace

std::string RateText(double rate) {
    char buffer[64];
    // Two decimals in fixed notation: 7.5 gives "7.50".
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, rate, std::chars_format::fixed, 2);
    return std::string(buffer, r.ptr);
}

TfrmWealthBuild::~TfrmWealthBuild() = default;

TfrmWealthBuild::TfrmWealthBuild(const ReportContext& context)
    : ReportForm(QStringLiteral("Personal Financial Profile"), context) {
    report_.page.size = QPageSize::Letter;
    report_.page.orientation = QPageLayout::Portrait;
    // 12.7 mm is half an inch on every side of the Letter page.
    const double margin = Millimetres(12.7);
    report_.page.margins = QMarginsF(margin, margin, margin, margin);
    buildPageHeader();
    buildBody();
    ApplyPageFooter(AddPageFooterBand(report_), context.settings);
    // Runs last because it fills elements that buildBody created and reaches them through body_.
    FormCreate();
}

void TfrmWealthBuild::buildPageHeader() {
    const double width = report_.page.contentWidth();
    Band& header =
        report_.createBand(BandType::PageHeader, QStringLiteral("PageHeader1"), kHeaderHeight);
    AddClientBlock(header, QPointF(0, 0));
    AddDatePrepared(header, QRectF(width - 300, 0, 300, 14));
    header.addLabel(QStringLiteral("lblTitle"), QRectF(0, 66, width, 26), report_.title,
                    Arial(16, true), Qt::AlignHCenter | Qt::AlignTop);
    header.beforePrint = [this, &header](bool&) {
        // client_ is read later, in FormCreate; this lambda only reads it when the header prints.
        FillClientBlock(header, client_, DatePrepared(), report_.page.contentWidth());
    };
    report_.pageHeader = &header;
}

void TfrmWealthBuild::buildBody() {
    const double width = report_.page.contentWidth();
    DataBand& body =
        report_.createDataBand(BandType::Detail, QStringLiteral("DetailBand1"), kBodyHeight);
    const double chartWidth = 320;
    body.add<ChartElement>(QStringLiteral("chtInterest"), QRectF(20, 0, chartWidth, 170),
                           SmallBarChart(QStringLiteral("Interest Cost")));
    body.add<ChartElement>(QStringLiteral("chtLength"),
                           QRectF(width - 20 - chartWidth, 0, chartWidth, 170),
                           SmallBarChart(QStringLiteral("Length In Months")));
    // Under each chart, a small box in each method's colour with its name.
    const double legendLefts[] = {20, width - 20 - chartWidth};
    for (int chart = 0; chart < 2; ++chart) {
        const double left = legendLefts[chart] + 40;
        for (int method = 0; method < 2; ++method) {
            const double top = 176 + 16 * method;
            // Numbers run 1 and 2 under the interest chart and 3 and 4 under the length chart. Odd
            // numbers are the normal method, which DetailBand1BeforePrint relies on when choosing
            // colours.
            const QString n = QString::number(chart * 2 + method + 1);
            body.addBox(QStringLiteral("shpLegend") + n, QRectF(left, top + 2, 10, 10), QColor(),
                        Qt::black, 0.5);
            body.addLabel(QStringLiteral("lblLegend") + n, QRectF(left + 16, top, 220, 14),
                          method == 0 ? QStringLiteral("Normal Payoff Method")
                                      : QStringLiteral("Accelerated Payoff Method"),
                          Arial(8));
        }
    }

    AddHeading(body, QStringLiteral("lblDebtManagement"), 222,
               DrawReportPicture(ReportPicture::Calendar));
    body.get<Label>(QStringLiteral("lblDebtManagement")).caption =
        QStringLiteral(" Debt Management ");
    Label& intro = body.addLabel(
        QStringLiteral("lblCongratulations"), QRectF(90, 256, width - 180, 34),
        QStringLiteral("Congratulations on your decision to take charge of your financial future. "
                       "By following your personalized accelerated debt repayment plan you will:"),
        Arial(10), Qt::AlignHCenter | Qt::AlignTop);
    intro.wordWrap = true;

    // Item 1 has one line. Item 2 continues on a second line reading "ahead of time.".
    AddItem(body, QStringLiteral("1."), 300).name = QStringLiteral("Bullet1");
    AddItem(body, QStringLiteral("2."), 322).name = QStringLiteral("Bullet2");
    AddLine(body, QStringLiteral("lblAheadOfTime"), 338, QStringLiteral("ahead of time."));
    // Item 3's first line is fixed, and its second line, Bullet5, gets the monthly outlay.
    AddItem(body, QStringLiteral("3."), 360).caption =
        QStringLiteral("Discipline yourself to live without");
    AddLine(body, QStringLiteral("Bullet5"), 376);

    AddHeading(body, QStringLiteral("lblWealthBuild"), 408,
               DrawReportPicture(ReportPicture::CoinStack));
    AddItem(body, QStringLiteral("4."), 442).name = QStringLiteral("Bullet6");
    AddLine(body, QStringLiteral("Bullet7"), 458);

    ChartData wealth;
    wealth.kind = ChartKind::Area;
    wealth.titleBold = true;
    wealth.showMarks = false;
    wealth.leftAxisFormat = QStringLiteral("#,###0.###");
    wealth.bottomAxisTitle = QStringLiteral("Length in Years");
    // Points, axis range and title are left for FormCreate, which computes them from wealth.dat.
    body.add<ChartElement>(QStringLiteral("chtWealth"), QRectF(20, 486, width - 40, 230), wealth);

    Label& message =
        body.addLabel(QStringLiteral("lblPersonalMsg"), QRectF(20, 726, width - 40, 60), QString(),
                      Arial(10, false, true), Qt::AlignLeft | Qt::AlignTop);
    message.wordWrap = true;
    // The message grows to fit its text, and ContinuedText moves whatever does not fit on the
    // page.
    message.autoStretch = true;

    body.beforePrint = [this](bool&) { DetailBand1BeforePrint(); };
    report_.details.push_back(&body);
    body_ = &body;
    // A message longer than the room above the footer goes on under the next page's header.
    message_ = std::make_unique<ContinuedText>(report_, message, kMessageGapOnNextPage);
}

void TfrmWealthBuild::FormCreate() {
    const ReportContext& c = context_;
    const QString currency = ToQString(c.currency);
    // The currency symbol frames the heading on both sides: with "$" the caption reads " $ Wealth
    // Building $ ".
    body_->get<Label>(QStringLiteral("lblWealthBuild")).caption =
        QStringLiteral(" ") + currency + QStringLiteral(" Wealth Building ") + currency +
        QStringLiteral(" ");

    client_ = ReadClientLines(c.exchangeFolder);
    info_ = ReadReportFile(c.exchangeFolder, "info.sum");
    tags_ = ReadReportFile(c.exchangeFolder, "taglist.dat");
    wealth_ = ReadReportFile(c.exchangeFolder, "wealth.dat");
    // All files are read first and then checked, so the first short file found throws before any
    // chart data is set.
    RequireLines(info_, 19, "info.sum");
    RequireLines(tags_, kPlaceholderCount, "taglist.dat");
    RequireLines(wealth_, 1, "wealth.dat");

    const QColor norm = FromWinColor(c.settings.NormColor);
    const QColor accel = FromWinColor(c.settings.AccelColor);
    auto& interest = body_->get<ChartElement>(QStringLiteral("chtInterest")).data;
    interest.points = {
        {QStringLiteral("Norm"), static_cast<double>(InfoNumber(info_, 16)), norm},
        {QStringLiteral("Accel"), static_cast<double>(InfoNumber(info_, 17)), accel}};
    auto& length = body_->get<ChartElement>(QStringLiteral("chtLength")).data;
    length.points = {{QStringLiteral("Norm"), static_cast<double>(InfoNumber(info_, 18)), norm},
                     {QStringLiteral("Accel"), static_cast<double>(InfoNumber(info_, 19)), accel}};

    auto& wealth = body_->get<ChartElement>(QStringLiteral("chtWealth")).data;
    wealth.points.clear();
    double largest = 0;
    // Each wealth.dat line is one year, labelled 1 to n, and must be a whole number.
    for (std::size_t k = 0; k < wealth_.size(); ++k) {
        const double value = static_cast<double>(WholeNumber(wealth_[k], k + 1, "wealth.dat"));
        wealth.points.push_back(
            {QString::number(k + 1), value, FromWinColor(c.settings.WealthColor)});
        largest = std::max(largest, value);
    }
    wealth.axisMin = 0;
    // Leaves 10% headroom above the tallest year: a largest value of 50000 gives an axis maximum
    // of 55000. If no value is positive, the axis maximum stays 0.
    wealth.axisMax = 1.1 * largest;

    const QString rate = QString::fromStdString(RateText(c.wealthRate));
    // The year count is the number of lines in wealth.dat.
    const QString years = QString::number(wealth_.size());
    const QString outlay = ToQString(info_[14]);
    wealth.title = {outlay + QStringLiteral(" Invested Monthly @ ") + rate +
                    QStringLiteral("% for ") + years + QStringLiteral(" Years")};
    body_->get<Label>(QStringLiteral("Bullet1")).caption =
        QStringLiteral("Save ") + ToQString(info_[11]) + QStringLiteral(" in interest charges.");
    body_->get<Label>(QStringLiteral("Bullet2")).caption =
        QStringLiteral("Be debt free ") + ToQString(tags_[13]);
    body_->get<Label>(QStringLiteral("Bullet5")).caption = outlay + QStringLiteral(" each month.");
    body_->get<Label>(QStringLiteral("Bullet6")).caption =
        QStringLiteral("Have ") + ToQString(tags_[4]) + QStringLiteral(" if you invest this ") +
        outlay + QStringLiteral(" every month");
    body_->get<Label>(QStringLiteral("Bullet7")).caption =
        QStringLiteral("and managed ") + rate + QStringLiteral("% return over the next ") + years +
        QStringLiteral(" years.");
}

void TfrmWealthBuild::DetailBand1BeforePrint() {
    const ReportSettings& s = context_.settings;
    // Legend boxes 1 and 3 take the normal colour, and 2 and 4 the accelerated colour.
    for (int i = 1; i <= 4; ++i) {
        body_->get<Shape>(QStringLiteral("shpLegend%1").arg(i)).fill =
            FromWinColor(i % 2 != 0 ? s.NormColor : s.AccelColor);
    }
    PlaceholderValues values;
    // Copies exactly kPlaceholderCount tags, which FormCreate's RequireLines guarantees are
    // present.
    std::copy_n(tags_.begin(), kPlaceholderCount, values.begin());
    body_->get<Label>(QStringLiteral("lblPersonalMsg")).caption =
        ToQString(SubstitutePlaceholders(context_.personalMessage, values));
    // Runs after the caption is set so the split is measured on the final text.
    message_->fit();
}

} // namespace quenta::reports

extern "C" void WealthBuilder(char currencySymbol, double wealthRate) {
    using namespace quenta::reports;
    RunReportExport(PlanReports(), "profile", [&](ReportContext& context) {
        // The single currency byte is converted from Windows-1252 to UTF-8 before it is stored in
        // the context.
        context.currency = quenta::Win1252ToUtf8(std::string_view(&currencySymbol, 1));
        context.wealthRate = wealthRate;
    });
}
