/*
 * Lays out a blank client worksheet for printing: one fixed-height band holding only boxes and
 * labels, with nothing filled from data. CaptionedBox draws an outlined rectangle with a 5-point
 * caption inside its top-left corner; SmallBox draws a bare outline used for tick and entry boxes.
 * Sections run down the page: title and date, name, three address lines, phone and fax, start
 * month, repayment plan and pledge money, then a heading row and kRows debt rows with Y and N loan
 * boxes. PrintWorkSheet runs the list entry "worksheet" through RunReportExport.
 */
#include "report-builder/Worksheet.h"

#include "report-builder/BuilderReportList.h"
#include "report-builder/include/tavixpro.h"

namespace quenta::reports {
using namespace platform::report;

namespace {

// Every element lies within x 0 to 720 and below 960; the debt rows stay inside only while 288 +
// 22 * kRows <= 960, that is kRows <= 30.
constexpr double kBandHeight = 960;
constexpr double kWidth = 720;
// Outline width of every box on the sheet.
constexpr double kLine = 1;

// A plain box with its caption (5-point) in the top-left corner inside it.
void CaptionedBox(Band& band, const QString& name, const QRectF& r, const QString& caption) {
    band.addBox(QStringLiteral("shp") + name, r, QColor(), Qt::black, kLine);
    // The caption is inset 1.5 on each side and 8 high, so it fits inside even the 22-high debt
    // rows.
    band.addLabel(QStringLiteral("lbl") + name,
                  QRectF(r.left() + 1.5, r.top() + 1.5, r.width() - 3, 8), caption, Arial(5));
}

void SmallBox(Band& band, const QString& name, const QRectF& r) {
    band.addBox(QStringLiteral("shp") + name, r, QColor(), Qt::black, kLine);
}

} // namespace

// No title is passed, unlike the two sample reports.
TfrmWorkSheet::TfrmWorkSheet(const ReportContext& context) : ReportForm(QString(), context) {
    report_.page.size = QPageSize::Letter;
    report_.page.orientation = QPageLayout::Portrait;
    report_.page.margins = QMarginsF(Inches(0.5), Inches(0.5), Inches(0.5), Inches(0.5));

    DataBand& sheet =
        report_.createDataBand(BandType::Detail, QStringLiteral("DetailBand1"), kBandHeight);
    report_.details.push_back(&sheet);

    sheet.addLabel(QStringLiteral("lblTitle"), QRectF(0, 2, 300, 22),
                   QStringLiteral("Client Worksheet"), Arial(12, true));
    CaptionedBox(sheet, QStringLiteral("Date"), QRectF(520, 0, 200, 30), QStringLiteral(" Date"));

    // Name
    CaptionedBox(sheet, QStringLiteral("ClientTitle"), QRectF(0, 40, 70, 32),
                 QStringLiteral(" Title"));
    CaptionedBox(sheet, QStringLiteral("FirstName"), QRectF(70, 40, 250, 32),
                 QStringLiteral(" First Name"));
    CaptionedBox(sheet, QStringLiteral("MI"), QRectF(320, 40, 50, 32), QStringLiteral(" M.I."));
    CaptionedBox(sheet, QStringLiteral("LastName"), QRectF(370, 40, 350, 32),
                 QStringLiteral(" Last Name"));
    // Address, phone and fax
    for (int i = 0; i < 3; ++i) {
        CaptionedBox(sheet, QStringLiteral("Address%1").arg(i + 1),
                     QRectF(0, 72 + 32 * i, kWidth, 32), QStringLiteral(" Address"));
    }
    // Phone and fax split the width into two halves of 360.
    CaptionedBox(sheet, QStringLiteral("Phone"), QRectF(0, 168, kWidth / 2, 32),
                 QStringLiteral(" Phone"));
    CaptionedBox(sheet, QStringLiteral("Fax"), QRectF(kWidth / 2, 168, kWidth / 2, 32),
                 QStringLiteral(" Fax"));

    // Plan settings
    const double captionTop = 210;
    const double entryTop = 230;
    sheet.addLabel(QStringLiteral("lblStartMonth"), QRectF(0, captionTop, 150, 16),
                   QStringLiteral("Start Month"), Arial(10));
    for (int m = 1; m <= 12; ++m) {
        // Boxes 18 wide on a 24 pitch with the month number under each; month 12 starts at 264 and
        // ends at 282, before the Repayment Plan caption at 330.
        const double x = (m - 1) * 24;
        SmallBox(sheet, QStringLiteral("Month%1").arg(m), QRectF(x, entryTop, 18, 18));
        sheet.addLabel(QStringLiteral("lblMonth%1").arg(m), QRectF(x, entryTop + 19, 18, 11),
                       QString::number(m), Arial(7), Qt::AlignHCenter | Qt::AlignTop);
    }
    sheet.addLabel(QStringLiteral("lblRepayPlan"), QRectF(330, captionTop, 150, 16),
                   QStringLiteral("Repayment Plan"), Arial(10));
    // Tick boxes are 14 square and 2 below entryTop so they line up with their 16-high labels.
    SmallBox(sheet, QStringLiteral("Immediate"), QRectF(330, entryTop + 2, 14, 14));
    sheet.addLabel(QStringLiteral("lblImmediate"), QRectF(350, entryTop + 2, 70, 16),
                   QStringLiteral("Immediate"), Arial(9));
    SmallBox(sheet, QStringLiteral("Deferred"), QRectF(420, entryTop + 2, 14, 14));
    sheet.addLabel(QStringLiteral("lblDeferred"), QRectF(440, entryTop + 2, 70, 16),
                   QStringLiteral("Deferred"), Arial(9));
    sheet.addLabel(QStringLiteral("lblPledgeMoney"), QRectF(520, captionTop, 150, 16),
                   QStringLiteral("Pledge Money"), Arial(10));
    SmallBox(sheet, QStringLiteral("PledgeMoney"), QRectF(520, entryTop - 2, 200, 26));

    // The debts
    const double headTop = 270;
    // Heading lefts (0, 300, 380, 510, 645) match the row boxes below; Loan spans the Y and N
    // boxes at 658 and 690.
    sheet.addLabel(QStringLiteral("lblCreditorName"), QRectF(0, headTop, 300, 16),
                   QStringLiteral("Creditor Name"), Arial(10));
    sheet.addLabel(QStringLiteral("lblApr"), QRectF(300, headTop, 80, 16), QStringLiteral("APR"),
                   Arial(10), Qt::AlignHCenter | Qt::AlignTop);
    sheet.addLabel(QStringLiteral("lblStartBalance"), QRectF(380, headTop, 130, 16),
                   QStringLiteral("Starting Balance"), Arial(10), Qt::AlignHCenter | Qt::AlignTop);
    sheet.addLabel(QStringLiteral("lblMonthlyPayment"), QRectF(510, headTop, 130, 16),
                   QStringLiteral("Monthly Payment"), Arial(10), Qt::AlignHCenter | Qt::AlignTop);
    sheet.addLabel(QStringLiteral("lblLoan"), QRectF(645, headTop, 75, 16), QStringLiteral("Loan"),
                   Arial(10), Qt::AlignHCenter | Qt::AlignTop);
    const double rowTop = 288;
    const double rowHeight = 22;
    for (int row = 1; row <= kRows; ++row) {
        const double y = rowTop + rowHeight * (row - 1);
        // Each row's boxes carry its number as their caption, with a leading space like the other
        // captions.
        const QString number = QStringLiteral(" %1").arg(row);
        CaptionedBox(sheet, QStringLiteral("Name%1").arg(row), QRectF(0, y, 300, rowHeight),
                     number);
        CaptionedBox(sheet, QStringLiteral("Apr%1").arg(row), QRectF(300, y, 80, rowHeight),
                     number);
        CaptionedBox(sheet, QStringLiteral("Balance%1").arg(row), QRectF(380, y, 130, rowHeight),
                     number);
        CaptionedBox(sheet, QStringLiteral("Payment%1").arg(row), QRectF(510, y, 130, rowHeight),
                     number);
        // Each 14-square box sits 4 below the row top, centred in the 22-high row; its label
        // shares the box's rectangle and centres the letter inside.
        for (auto [letter, x] :
             {std::pair{QStringLiteral("Y"), 658.0}, std::pair{QStringLiteral("N"), 690.0}}) {
            const QRectF box(x, y + 4, 14, 14);
            SmallBox(sheet, QStringLiteral("Loan%1%2").arg(letter).arg(row), box);
            sheet.addLabel(QStringLiteral("lblLoan%1%2").arg(letter).arg(row), box, letter,
                           Arial(7), Qt::AlignCenter);
        }
    }
}

} // namespace quenta::reports

// extern "C" gives this entry point an unmangled name.
extern "C" void PrintWorkSheet() {
    quenta::reports::RunReportExport(quenta::reports::BuilderReports(), "worksheet");
}
