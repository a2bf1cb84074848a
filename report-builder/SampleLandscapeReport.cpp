/*
 * Builds a landscape letter-page sample of two year blocks of monthly payments, chained as Child
 * bands under the title band. The constructor creates each block with addYearBlock, fills creditor
 * names and amounts from two constant tables, shades odd rows and adds a settings-driven page
 * footer. Two beforePrint hooks fill the rest when the report is generated: the report's hook
 * takes year_ from the prepared date and captions both year headings, and the title band's hook
 * writes the current page number. The shade colour is read once, from the settings passed to the
 * constructor.
 */
#include "report-builder/SampleReports.h"

#include "report-common/ReportBands.h"
#include "report-common/ReportSettings.h"

#include "core/plan/Clock.h"

#include <cstdlib>

#include <array>

namespace quenta::reports {
using namespace platform::report;

namespace {

constexpr double kTitleHeight = 84;
constexpr double kHeadingHeight = 40;
constexpr double kRowHeight = 18;
constexpr double kSpacerHeight = 24;
// Width of the creditor column; the twelve month columns share what remains of the content width.
constexpr double kNameWidth = 180;

struct SampleRow {
    const char* creditor;
    std::array<int, 12> payments; // 0: nothing printed
};

// The fill loop indexes rows 0 to kRows - 1, so this table and kNextYear need at least kRows
// entries.
constexpr SampleRow kThisYear[] = {
    {"Sears", {185, 185, 185, 185, 185, 185, 185, 185, 185, 185, 185, 185}},
    {"MasterCard", {49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49}},
    {"Discover", {95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95}},
    {"Visa", {70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70}},
};

// The amounts move between creditors: when Sears drops to 91 in April, MasterCard rises to 143 (49
// + the 94 Sears no longer takes), then to 234 (49 + 185).
constexpr SampleRow kNextYear[] = {
    {"Sears", {185, 185, 185, 91, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"MasterCard", {49, 49, 49, 143, 234, 234, 234, 234, 146, 0, 0, 0}},
    {"Discover", {95, 95, 95, 95, 95, 95, 95, 95, 183, 329, 329, 329}},
    {"Visa", {70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70}},
};

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Left edge of month column `month` (0 to 11); passing 12 gives the right edge. With a content
// width of 900, each column is (900 - 180) / 12 = 60 wide, so month 2 starts at 300.
double MonthLeft(double width, int month) {
    return kNameWidth + (width - kNameWidth) / 12.0 * month;
}

// The year of "Date Prepared:  12/31/2025".
int YearOf(const std::string& datePrepared) {
    // The year is the digits after the last slash; with no slash it falls back to today's year.
    // atoi stops at the first non-digit and gives 0 if none follow the slash.
    const auto slash = datePrepared.rfind('/');
    return slash == std::string::npos ? Today().year : std::atoi(datePrepared.c_str() + slash + 1);
}

} // namespace

TfrmBlank01::TfrmBlank01(const ReportContext& context)
    : ReportForm(QStringLiteral("Sample Landscape Report"), context) {
    report_.page.size = QPageSize::Letter;
    report_.page.orientation = QPageLayout::Landscape;
    report_.page.margins = QMarginsF(Inches(0.5), Inches(0.7), Inches(0.9), Inches(0.5));
    const double width = report_.page.contentWidth();

    // The report's beforePrint reaches LblDatePrepared through report_.titleBand, so this must be
    // set.
    Band& title = report_.createBand(BandType::Title, QStringLiteral("TitleBand1"), kTitleHeight);
    report_.titleBand = &title;
    AddClientBlock(title, QPointF(0, 0), 260);
    FillClientBlock(title, SampleClientLines(), std::string(), width);
    title.addLabel(QStringLiteral("lblTitle"), QRectF(0, 24, width, 24),
                   QStringLiteral("Sample Landscape Report"), Arial(14, true), Qt::AlignHCenter);
    // A right-aligned column of four 14-high labels: page, date prepared, strategy and pledge, at
    // tops 0, 14, 28 and 42.
    const double right = width - 300;
    title.addLabel(QStringLiteral("lblPage"), QRectF(right, 0, 300, 14), QString(), Arial(9, true),
                   Qt::AlignRight);
    AddDatePrepared(title, QRectF(right, 14, 300, 14));
    title.addLabel(QStringLiteral("lblStrategy"), QRectF(right, 28, 300, 14),
                   QStringLiteral("Strategy:  Annual Percentage Rate"), Arial(9, true),
                   Qt::AlignRight);
    title.addLabel(QStringLiteral("lblPledge"), QRectF(right, 42, 300, 14),
                   QStringLiteral("Pledge Money :  $100"), Arial(9, true), Qt::AlignRight);
    // Runs each time the title band prints, so every page shows its own number.
    title.beforePrint = [this, &title](bool&) {
        title.get<Label>(QStringLiteral("lblPage")).caption =
            QStringLiteral("Page %1").arg(report_.pageNumber());
    };

    // Resulting chain: title, ThisYear heading and rows, spacer, NextYear heading and rows.
    // addYearBlock returns the last row, which is why the spacer hangs from it.
    Band& lastOfThisYear =
        addYearBlock(title, QStringLiteral("ThisYear"), QStringLiteral("LabelThisYear"));
    Band& spacer = report_.createBand(BandType::Child, QStringLiteral("Spacer"), kSpacerHeight);
    lastOfThisYear.child = &spacer;
    addYearBlock(spacer, QStringLiteral("NextYear"), QStringLiteral("LabelNextYear"));

    // Bands and labels are found by the names addYearBlock built, so both must use the same
    // pattern; r = 0, m = 0 gives "ThisYearRow1" and "ThisYearPmt1_1". A zero amount leaves the
    // cell blank.
    for (int r = 0; r < kRows; ++r) {
        for (const auto& [prefix, rows] : {std::pair{QStringLiteral("ThisYear"), kThisYear},
                                           std::pair{QStringLiteral("NextYear"), kNextYear}}) {
            Band& row = report_.band(QStringLiteral("%1Row%2").arg(prefix).arg(r + 1));
            row.get<Label>(QStringLiteral("%1Name%2").arg(prefix).arg(r + 1)).caption =
                QString::fromLatin1(rows[r].creditor);
            for (int m = 0; m < 12; ++m) {
                const int amount = rows[r].payments[static_cast<std::size_t>(m)];
                row.get<Label>(QStringLiteral("%1Pmt%2_%3").arg(prefix).arg(r + 1).arg(m + 1))
                    .caption = amount > 0 ? QString::number(amount) : QString();
            }
        }
    }

    // The year of the date the pages are made on.
    report_.beforePrint = [this](bool&) {
        // Recomputed at every generation, so the headings follow whatever datePrepared_ holds
        // then; the second block is always year_ + 1.
        year_ = YearOf(datePrepared_);
        report_.titleBand->get<Label>(QStringLiteral("LblDatePrepared")).caption =
            ToQString(datePrepared_);
        report_.band(QStringLiteral("ThisYearHeading"))
            .get<Label>(QStringLiteral("LabelThisYear"))
            .caption = QStringLiteral("%1 Payments").arg(year_);
        report_.band(QStringLiteral("NextYearHeading"))
            .get<Label>(QStringLiteral("LabelNextYear"))
            .caption = QStringLiteral("%1 Payments").arg(year_ + 1);
    };

    // Rows 1 and 3 of both years are shaded.
    const QColor shade = FromWinColor(context.settings.ShadeColor);
    for (const QString& prefix : {QStringLiteral("ThisYear"), QStringLiteral("NextYear")}) {
        // Even rows are set to white explicitly, so every row gets a background.
        for (int r = 1; r <= kRows; ++r) {
            report_.band(prefix + QStringLiteral("Row%1").arg(r)).background =
                r % 2 == 1 ? shade : QColor(Qt::white);
        }
    }
    ApplyPageFooter(AddPageFooterBand(report_), context.settings);
}

// Puts a heading band under `above` (replacing its child), then kRows row bands each hung from the
// one before, and returns the last row so the caller can continue the chain.
Band& TfrmBlank01::addYearBlock(Band& above, const QString& prefix, const QString& headingName) {
    const double width = report_.page.contentWidth();
    Band& heading =
        report_.createBand(BandType::Child, prefix + QStringLiteral("Heading"), kHeadingHeight);
    above.child = &heading;
    // Left blank here; the report's beforePrint captions it with the year.
    heading.addLabel(headingName, QRectF(0, 4, 300, 16), QString(), Arial(10, true));
    heading.addLabel(prefix + QStringLiteral("CreditorName"), QRectF(0, 22, kNameWidth, 16),
                     QStringLiteral("Creditor Name"), Arial(9, true, false, true));
    for (int m = 0; m < 12; ++m) {
        const double left = MonthLeft(width, m);
        // Each label is its column's width less 6, leaving a gap before the next column; right
        // alignment lines the numbers up.
        heading.addLabel(prefix + QStringLiteral("Month%1").arg(m + 1),
                         QRectF(left, 22, MonthLeft(width, m + 1) - left - 6, 16),
                         QString::fromLatin1(kMonths[m]), Arial(9, true, false, true),
                         Qt::AlignRight | Qt::AlignTop);
    }
    Band* last = &heading;
    for (int r = 1; r <= kRows; ++r) {
        Band& row = report_.createBand(BandType::Child, prefix + QStringLiteral("Row%1").arg(r),
                                       kRowHeight);
        last->child = &row;
        // Inset 4 from the band's left edge and 4 narrower, so it ends where the month columns
        // begin.
        row.addLabel(prefix + QStringLiteral("Name%1").arg(r), QRectF(4, 2, kNameWidth - 4, 14),
                     QString(), Arial(9), Qt::AlignLeft | Qt::AlignVCenter);
        for (int m = 0; m < 12; ++m) {
            const double left = MonthLeft(width, m);
            row.addLabel(prefix + QStringLiteral("Pmt%1_%2").arg(r).arg(m + 1),
                         QRectF(left, 2, MonthLeft(width, m + 1) - left - 6, 14), QString(),
                         Arial(9), Qt::AlignRight | Qt::AlignVCenter);
        }
        last = &row;
    }
    return *last;
}

} // namespace quenta::reports
