#include "plan-reports/DebtAnalysisReport.h"

#include "plan-reports/PlanReportList.h"
#include "plan-reports/ReportNumberText.h"
#include "plan-reports/include/tavixrpp.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportFiles.h"

#include <stdexcept>

namespace quenta::reports {
using namespace platform::report;

namespace {

constexpr std::size_t kSummaryLines = 30;
constexpr double kHeaderHeight = 112;
constexpr double kBodyHeight = 560;
constexpr double kColumnWidth = 312;
constexpr double kRightColumn = 360;
constexpr double kHeadingHeight = 20;
constexpr double kFirstRow = 24;
constexpr double kRowHeight = 19;
constexpr double kValueLeft = 150;
// 24 + 5 × 19 + 8 = 127 points below a block's top, just under a five-row block. For the block at
// 370 the box spans 497 to 543, inside the 560-point body.
constexpr double kBoxTop = kFirstRow + 5 * kRowHeight + 8;
constexpr double kBoxHeight = 46;

// A fixed label with the analysis.sum line shown beside it.
struct Row {
    const char* label;
    int line;
};

struct Block {
    double left;
    double top;
    int headingLine;
    std::vector<Row> rows;
    // Explanation numbers 1 to 4 match the positions 0 to 3 of ExplanationTexts, and they name the
    // box and label "lblExplanation<n>".
    int explanation; // 0: none
};

const std::vector<Block>& Blocks() {
    static const std::vector<Block> blocks = {
        {0,
         0,
         1,
         {{"Creditor Name", 2},
          {"Annual Percentage Rate", 3},
          {"Start Balance", 4},
          {"Monthly Payment", 5},
          {"Minimum Payment", 6},
          {"Payment Percent", 7}},
         0},
        {0,
         166,
         8,
         {{"Total Payments", 9},
          {"Interest Paid", 10},
          {"Money Paid", 11},
          {"Average Payment", 12}},
         1},
        {kRightColumn,
         166,
         13,
         {{"Total Payments", 14},
          {"Interest Paid", 15},
          {"Money Paid", 16},
          {"Money Saved", 17},
          {"Time Saved", 18}},
         2},
        {0,
         370,
         19,
         {{"Total Payments", 20},
          {"Interest Paid", 21},
          {"Money Paid", 22},
          {"Money Saved", 23},
          {"Time Saved", 24}},
         3},
        {kRightColumn,
         370,
         25,
         {{"Total Payments", 26},
          {"Interest Paid", 27},
          {"Money Paid", 28},
          {"Money Saved", 29},
          {"Time Saved", 30}},
         4},
    };
    return blocks;
}

// Money Saved and Time Saved rows are printed in bold.
bool IsSaving(const char* label) {
    const std::string_view l(label);
    return l == "Money Saved" || l == "Time Saved";
}

// Names value labels after their analysis.sum line, so fill can loop over line numbers without
// consulting Blocks.
QString LineName(int line) {
    return QStringLiteral("Line%1").arg(line);
}

} // namespace

// Uses whichever currency sign appears last in the line. The pound sign is searched as its two
// UTF-8 bytes. In "Plus $1,000" only the dollar matches, and the amount is read from "1,000".
std::int32_t AmountAfterCurrencySign(std::string_view line) {
    static constexpr std::string_view kPound = "\xC2\xA3";
    const auto dollar = line.rfind('$');
    const auto pound = line.rfind(kPound);
    std::size_t start = std::string_view::npos;
    if (dollar != std::string_view::npos) {
        start = dollar + 1;
    }
    // The pound wins only when it comes after the dollar, or when there is no dollar.
    if (pound != std::string_view::npos &&
        (start == std::string_view::npos || pound + kPound.size() > start)) {
        start = pound + kPound.size();
    }
    return start == std::string_view::npos ? 0 : MoneyToInt(line.substr(start));
}

std::vector<std::string> ExplanationTexts(const std::vector<std::string>& lines) {
    const std::int64_t plus = AmountAfterCurrencySign(lines.at(12));
    const std::int64_t payment = AmountAfterCurrencySign(lines.at(4));
    return {
        "These figures are a result of sending only the payment due from each monthly statement.",
        "These figures are a result of adding $" + IntText(plus) +
            " extra to the payment due from each monthly statement.",
        "These figures are a result of keeping the monthly payment constant at " + lines.at(4) +
            ".",
        "These figures are a result of keeping the monthly payment constant at $" +
            IntText(payment + plus) + ".",
    };
}

TfrmDebtAnalysisRpt::TfrmDebtAnalysisRpt(const ReportContext& context)
    : ReportForm(QStringLiteral("Debt Analysis Report"), context) {
    // Both files are read and checked before build, so a missing or short file stops construction
    // before any band exists.
    clientLines_ = ReadClientLines(context.exchangeFolder);
    summaryLines_ = ReadReportFile(context.exchangeFolder, "analysis.sum");
    if (summaryLines_.size() < kSummaryLines) {
        throw std::runtime_error("The exchange file analysis.sum holds " +
                                 std::to_string(summaryLines_.size()) + " lines instead of " +
                                 std::to_string(kSummaryLines) + ".");
    }
    build();
    fill();
}

void TfrmDebtAnalysisRpt::build() {
    report_.page = SummaryPage();
    const double width = report_.page.contentWidth();

    Band& header =
        report_.createBand(BandType::PageHeader, QStringLiteral("PageHeader1"), kHeaderHeight);
    header.addLabel(QStringLiteral("lblTitle"), QRectF(0, 0, width, 26), QString(), Arial(14, true),
                    Qt::AlignHCenter | Qt::AlignTop);
    AddClientBlock(header, QPointF(0, 36));
    AddDatePrepared(header, QRectF(width - 300, 36, 300, 16));
    header.beforePrint = [this, &header](bool&) {
        FillClientBlock(header, clientLines_, datePrepared_, report_.page.contentWidth());
        header.get<Label>(QStringLiteral("lblTitle")).caption =
            ToQString("Debt Analysis Report - " + summaryLines_[1]);
    };
    report_.pageHeader = &header;

    Band& body = report_.createBand(BandType::Title, QStringLiteral("TitleBand1"), kBodyHeight);
    report_.titleBand = &body;
    // Counts across all blocks to give unique names shpShade1 to shpShade11. These are the bands
    // fill colours.
    int shade = 0;
    for (const Block& block : Blocks()) {
        body.addLabel(LineName(block.headingLine),
                      QRectF(block.left, block.top, kColumnWidth, kHeadingHeight), QString(),
                      Arial(11, true, false, true), Qt::AlignLeft | Qt::AlignVCenter);
        for (std::size_t i = 0; i < block.rows.size(); ++i) {
            const Row& row = block.rows[i];
            const double y = block.top + kFirstRow + kRowHeight * static_cast<double>(i);
            // Every other row from the first is shaded: Creditor Name, Start Balance and
            // Minimum Payment; in the scenario blocks Total Payments and Money Paid.
            const bool debtBlock = block.explanation == 0;
            // The i < 4 test keeps the fifth row of the scenario blocks, Time Saved, unshaded.
            if (i % 2 == 0 && (debtBlock || i < 4)) {
                // The fill is left empty here; fill sets it from the report settings.
                body.addBox(QStringLiteral("shpShade%1").arg(++shade),
                            QRectF(block.left, y, kColumnWidth, kRowHeight), QColor(), QColor(), 0);
            }
            const bool bold = IsSaving(row.label);
            body.addLabel(QStringLiteral("lblLabel%1").arg(row.line),
                          QRectF(block.left + 4, y, kValueLeft, kRowHeight),
                          QString::fromLatin1(row.label), Arial(9, bold),
                          Qt::AlignLeft | Qt::AlignVCenter);
            // Named after its line so fill can find it; its caption stays empty until fill runs.
            body.addLabel(
                LineName(row.line),
                QRectF(block.left + kValueLeft, y, kColumnWidth - kValueLeft - 4, kRowHeight),
                QString(), Arial(9, bold), Qt::AlignRight | Qt::AlignVCenter);
        }
        if (block.explanation > 0) {
            // The box sits kBoxTop below the block's top, under the rows.
            const QRectF box(block.left, block.top + kBoxTop, kColumnWidth, kBoxHeight);
            body.addBox(QStringLiteral("shpExplanation%1").arg(block.explanation), box, QColor(),
                        Qt::black, 0.75);
            Label& text = body.addLabel(QStringLiteral("lblExplanation%1").arg(block.explanation),
                                        box.adjusted(6, 3, -6, -3), QString(),
                                        Arial(9, false, true), Qt::AlignLeft | Qt::AlignVCenter);
            // Wraps the sentences, which are longer than one line at the 300-point label width.
            text.wordWrap = true;
        }
    }
    ApplyPageFooter(AddPageFooterBand(report_), context_.settings);
}

void TfrmDebtAnalysisRpt::fill() {
    Band& body = report_.band(QStringLiteral("TitleBand1"));
    for (std::size_t i = 0; i < kSummaryLines; ++i) {
        // Relies on build having created a label for every line from 1 to 30, which Blocks
        // guarantees.
        body.get<Label>(LineName(static_cast<int>(i) + 1)).caption = ToQString(summaryLines_[i]);
    }
    const std::vector<std::string> texts = ExplanationTexts(summaryLines_);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        body.get<Label>(QStringLiteral("lblExplanation%1").arg(i + 1)).caption =
            ToQString(texts[i]);
    }
    // The eleven shaded rows take the shading colour of the report settings.
    const QColor shade = FromWinColor(context_.settings.ShadeColor);
    // Finds the shaded bands by name prefix. The cast assumes every element named shpShade was
    // created through addBox as a Shape.
    for (const auto& element : body.elements()) {
        if (element->name.startsWith(QStringLiteral("shpShade"))) {
            static_cast<Shape*>(element.get())->fill = shade;
        }
    }
}

} // namespace quenta::reports

// C entry point: exports the "analysis" report with no extra context settings.
extern "C" void DebtAnalysisReport() {
    quenta::reports::RunReportExport(quenta::reports::PlanReports(), "analysis");
}
