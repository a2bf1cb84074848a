/*
 * Builds a one-page report of the calculator last computed from the 19 lines of calcmgr.sum and
 * the client lines. The constructor reads both files and lays out a page header plus one title
 * band that holds two headings over four rows each, an advice box and a pie chart in the same
 * place. At print time QuickRep1BeforePrint copies the file lines into the labels by name, sets
 * the shading colour, and shows either the advice box (calculator 2) or the pie from CalculatorPie
 * (every other calculator). The names given to elements in AddRow and the constructor must match
 * the names that QuickRep1BeforePrint looks up.
 */
#include "plan-reports/CalculatorReport.h"

#include "core/calculators/Calculators.h"
#include "core/files/AppPaths.h"
#include "core/plan/MoneyText.h"
#include "plan-reports/PlanReportList.h"
#include "plan-reports/include/tavixrpp.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportFiles.h"

#include <stdexcept>

namespace quenta::reports {
using namespace platform::report;
using platform::chart::ChartData;
using platform::chart::ChartKind;

namespace {

constexpr const char* kSummaryFile = "calcmgr.sum";
constexpr std::size_t kSummaryLines = 19;

// Page header: client block and date, the title under them.
constexpr double kHeaderHeight = 104;
constexpr double kTitleTop = 72;
constexpr double kTitleHeight = 26;

// Body: two headings, each over four rows; then the advice box or the chart.
constexpr double kRowLeft = 40;
constexpr double kRowWidth = 592;
constexpr double kRowHeight = 22;
constexpr double kTextInset = 8;
constexpr double kHeading1Top = 8;
constexpr double kInputsTop = 38;
constexpr double kHeading2Top = 144;
constexpr double kResultsTop = 174;
constexpr double kHeadingHeight = 22;
constexpr double kLowerTop = 284;
constexpr double kAdviceHeight = 110;
constexpr double kChartWidth = 500;
constexpr double kChartHeight = 380;
constexpr double kShadowOffset = 6;
// 284 + 380 + 6 + 4 = 674 points, enough for the chart and its offset shadow. The advice box sits
// at the same top as the chart and is only 110 high, because only one of the two is enabled.
constexpr double kBodyHeight = kLowerTop + kChartHeight + kShadowOffset + 4;

const QStringList kAdvice = {
    QStringLiteral("This amount indicates the actual sticker price or selling price you can"),
    QStringLiteral("afford based on the above loan information.  When negotiating a loan,"),
    QStringLiteral("never tell the lender how much you can afford to spend each month."),
    QStringLiteral("Instead, tell the lender the total amount you can afford to borrow."),
};

const QColor kFirstSlice(0xFF, 0xFF, 0x80);
const QColor kSecondSlice(0x80, 0x00, 0x80);
const QColor kChartGradientEnd(0xFF, 0xFF, 0xB7);

// The 1-based line of calcmgr.sum.
const std::string& Line(const std::vector<std::string>& lines, int number) {
    // Uses at(), so a line number past the end throws std::out_of_range instead of reading beyond
    // the vector.
    return lines.at(static_cast<std::size_t>(number - 1));
}
// The value texts of input row k and result row k.
const std::string& InputValue(const std::vector<std::string>& lines, int k) {
    return Line(lines, 11 + 2 * k);
}
const std::string& ResultValue(const std::vector<std::string>& lines, int k) {
    return Line(lines, 2 + 2 * k);
}

// One row: the label on the left, the value right-aligned, on a shaded band for rows 1 and 3.
void AddRow(Band& body, const QString& kind, int k, double top) {
    // Only rows 1 and 3 get a band, named for example "shpInput1". Its white fill is replaced by
    // the report's shade colour in QuickRep1BeforePrint, which looks up exactly these four names.
    if (k % 2 == 1) {
        body.addBox(QStringLiteral("shp%1%2").arg(kind).arg(k),
                    QRectF(kRowLeft, top, kRowWidth, kRowHeight), Qt::white, QColor(), 0);
    }
    // The label and the value share one rectangle, inset 8 on each side; only their alignment
    // separates them.
    const QRectF text(kRowLeft + kTextInset, top, kRowWidth - 2 * kTextInset, kRowHeight);
    body.addLabel(QStringLiteral("lbl%1Label%2").arg(kind).arg(k), text, QString(), Arial(11),
                  Qt::AlignLeft | Qt::AlignVCenter);
    // Captions start empty and are filled at print time through the names "lblInputValue1" and so
    // on.
    body.addLabel(QStringLiteral("lbl%1Value%2").arg(kind).arg(k), text, QString(), Arial(11),
                  Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// Keeps every digit and point and drops everything else, a minus sign included, so "-$1,500.25"
// gives 1500.25 rather than a negative value.
double NumberFromText(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '.') {
            kept += c;
        }
    }
    // An empty result means the text held no digits or points; -1 marks that case instead of
    // passing an empty string to ReadPlainDecimal.
    return kept.empty() ? -1.0 : ReadPlainDecimal(kept);
}

ChartData CalculatorPie(int calculator, const std::vector<std::string>& lines) {
    // The pointers refer into lines and are only dereferenced before this function returns.
    struct Split {
        QString title;
        const std::string* total;
        QString first;
        const std::string* firstValue;
        QString second;
        const std::string* secondValue;
    };
    // The trailing spaces keep the label apart from the value text appended to it.
    const QString totalPaid = QStringLiteral("Total Money Paid ");
    const QString totalValue = QStringLiteral("Total Value Of Investment ");
    const QString investment = QStringLiteral("Investment  ");
    const QString interestEarned = QStringLiteral("Interest Earned");
    Split split;
    switch (calculator) {
    case 1:
        split = {totalPaid,
                 &ResultValue(lines, 4),
                 QStringLiteral("Principal  "),
                 &InputValue(lines, 1),
                 QStringLiteral("Interest"),
                 &ResultValue(lines, 3)};
        break;
    case 3:
        split = {QStringLiteral("Total Amount Borrowed "),
                 &InputValue(lines, 1),
                 QStringLiteral("Equity  "),
                 &ResultValue(lines, 3),
                 QStringLiteral("Balance Due"),
                 &ResultValue(lines, 4)};
        break;
    case 4:
    case 5:
    case 6:
        split = {totalValue,     &ResultValue(lines, 3), investment, &ResultValue(lines, 1),
                 interestEarned, &ResultValue(lines, 2)};
        break;
    case 7:
        split = {totalValue,     &ResultValue(lines, 4), investment, &ResultValue(lines, 2),
                 interestEarned, &ResultValue(lines, 3)};
        break;
    default:
        return {};
    }
    ChartData chart;
    chart.kind = ChartKind::Pie;
    chart.title = {split.title + ToQString(*split.total)};
    chart.titlePointSize = 12;
    chart.titleBold = true;
    // Slice sizes are parsed through NumberFromText, so a value text with no digits gives a slice
    // of -1.
    chart.points = {{split.first, NumberFromText(*split.firstValue), kFirstSlice},
                    {split.second, NumberFromText(*split.secondValue), kSecondSlice}};
    chart.showMarks = true;
    chart.markFormat = QStringLiteral("$###,###,###.00");
    chart.showLegend = true;
    chart.showAxes = false;
    chart.gradient = true;
    chart.gradientStart = Qt::white;
    chart.gradientEnd = kChartGradientEnd;
    chart.depthPercent = 40;
    chart.rotation = 135;
    return chart;
}

// The calculator number and the shade colour are worked out once here and kept for print time.
TfrmCalcMgrRpt::TfrmCalcMgrRpt(const ReportContext& context)
    : ReportForm(QStringLiteral("Tavix - CalcMgr Report"), context),
      calculator_(NumberOf(CalculatorOptionOf(context.option))),
      shadeColor_(FromWinColor(context.settings.ShadeColor)) {
    clientLines_ = ReadClientLines(context.exchangeFolder);
    summaryLines_ = ReadReportFile(context.exchangeFolder, kSummaryFile);
    // Fewer than 19 lines would make the later lookups throw out_of_range, so the short file is
    // reported here with its actual line count.
    if (summaryLines_.size() < kSummaryLines) {
        throw std::runtime_error("The calculator file " + std::string(kSummaryFile) + " holds " +
                                 std::to_string(summaryLines_.size()) + " lines instead of " +
                                 std::to_string(kSummaryLines) + ".");
    }

    report_.page = SummaryPage();
    const double width = report_.page.contentWidth();

    Band& header =
        report_.createBand(BandType::PageHeader, QStringLiteral("PageHeaderBand1"), kHeaderHeight);
    AddClientBlock(header, QPointF(0, 0));
    AddDatePrepared(header, QRectF(width - 260, 0, 260, 16));
    header.addLabel(QStringLiteral("lblTitle"), QRectF(0, kTitleTop, width, kTitleHeight),
                    QString(), Arial(14, true), Qt::AlignHCenter | Qt::AlignTop);
    // Captures header by reference. This only works because the band stays owned by report_ for as
    // long as the form exists, and it fills the client block each time the header prints.
    header.beforePrint = [this, &header](bool&) {
        FillClientBlock(header, clientLines_, DatePrepared(), report_.page.contentWidth());
    };
    report_.pageHeader = &header;

    Band& body = report_.createBand(BandType::Title, QStringLiteral("TitleBand1"), kBodyHeight);
    report_.titleBand = &body;
    body.addLabel(QStringLiteral("lblHeading1"),
                  QRectF(kRowLeft, kHeading1Top, kRowWidth, kHeadingHeight), QString(),
                  Arial(12, true), Qt::AlignLeft | Qt::AlignVCenter);
    body.addLabel(QStringLiteral("lblHeading2"),
                  QRectF(kRowLeft, kHeading2Top, kRowWidth, kHeadingHeight), QString(),
                  Arial(12, true), Qt::AlignLeft | Qt::AlignVCenter);
    // Inputs sit at tops 38, 60, 82 and 104, ending at 126, below heading 1. Results sit at 174 to
    // 240, ending at 262, below heading 2 at 144 and above the lower area at 284.
    for (int k = 1; k <= 4; ++k) {
        AddRow(body, QStringLiteral("Input"), k, kInputsTop + (k - 1) * kRowHeight);
        AddRow(body, QStringLiteral("Result"), k, kResultsTop + (k - 1) * kRowHeight);
    }

    const QRectF advice(kRowLeft, kLowerTop, kRowWidth, kAdviceHeight);
    body.addBox(QStringLiteral("shpAdvice"), advice, Qt::white, Qt::black, 1.5);
    Memo& memo = body.add<Memo>(QStringLiteral("memAdvice"), advice.adjusted(14, 12, -14, -8),
                                kAdvice, Arial(12, true));
    memo.alignment = Qt::AlignLeft;

    // Centred horizontally. The shadow box is the same rectangle moved 6 points right and down,
    // and it is added before the chart.
    const QRectF chart((width - kChartWidth) / 2, kLowerTop, kChartWidth, kChartHeight);
    body.addBox(QStringLiteral("shpChartShadow"), chart.translated(kShadowOffset, kShadowOffset),
                Qt::black, QColor(), 0);
    body.add<ChartElement>(QStringLiteral("chtCalc"), chart);

    report_.beforePrint = [this](bool&) { QuickRep1BeforePrint(); };
    ApplyPageFooter(AddPageFooterBand(report_), context.settings);
}

// Runs before the pages are generated and must follow the constructor, which created every element
// looked up here.
void TfrmCalcMgrRpt::QuickRep1BeforePrint() {
    Band& body = *report_.titleBand;
    for (const char* name : {"shpInput1", "shpInput3", "shpResult1", "shpResult3"}) {
        body.get<Shape>(QString::fromLatin1(name)).fill = shadeColor_;
    }

    const std::vector<std::string>& lines = summaryLines_;
    const auto text = [&](int line) { return ToQString(Line(lines, line)); };
    QString title = text(1);
    if (calculator_ == 6) {
        title = QStringLiteral("Lump Sum Required for Future Value");
    } else if (calculator_ == 7) {
        title = QStringLiteral("Regular Deposits Required for Future Value");
    }
    report_.pageHeader->get<Label>(QStringLiteral("lblTitle")).caption = title;
    body.get<Label>(QStringLiteral("lblHeading1")).caption = text(2);
    body.get<Label>(QStringLiteral("lblHeading2")).caption = text(11);
    for (int k = 1; k <= 4; ++k) {
        body.get<Label>(QStringLiteral("lblInputLabel%1").arg(k)).caption = text(10 + 2 * k);
        body.get<Label>(QStringLiteral("lblInputValue%1").arg(k)).caption = text(11 + 2 * k);
        body.get<Label>(QStringLiteral("lblResultLabel%1").arg(k)).caption = text(1 + 2 * k);
        body.get<Label>(QStringLiteral("lblResultValue%1").arg(k)).caption = text(2 + 2 * k);
    }

    // Calculator 2 shows the advice text in place of the chart and its shadow, and drops the
    // shading of result row 3.
    const bool priceRange = calculator_ == 2;
    body.get<Shape>(QStringLiteral("shpResult3")).enabled = !priceRange;
    body.get<Shape>(QStringLiteral("shpAdvice")).enabled = priceRange;
    body.get<Memo>(QStringLiteral("memAdvice")).enabled = priceRange;
    body.get<Shape>(QStringLiteral("shpChartShadow")).enabled = !priceRange;
    auto& chart = body.get<ChartElement>(QStringLiteral("chtCalc"));
    chart.enabled = !priceRange;
    chart.data = CalculatorPie(calculator_, lines);
}

} // namespace quenta::reports

// C entry point: exports the "calc" report, with the calculator number stored as the context
// option that the constructor reads back.
extern "C" void CalcManagerReport(std::int32_t calculator) {
    using namespace quenta::reports;
    RunReportExport(PlanReports(), "calc",
                    [calculator](ReportContext& context) { context.option = calculator; });
}
