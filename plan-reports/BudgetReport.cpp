/*
 * Lays out a fixed one-page printed report that explains a 10-20-70 budget. A title band comes
 * first, then a child body band holding three framed text columns, four advice boxes and a closing
 * note, then the shared page footer. AddColumnFrame and AddColumnText draw and fill each column
 * from the same Column geometry, and AddAdvice draws a shadowed box with wrapped text. Positions
 * are absolute within the body band. PrintBudget is the C entry point that runs the report export
 * under the key "budget".
 */
#include "plan-reports/BudgetReport.h"

#include "plan-reports/PlanReportList.h"
#include "plan-reports/include/tavixrpp.h"
#include "report-common/ReportBands.h"

namespace quenta::reports {
using namespace platform::report;

namespace {

constexpr double kTitleHeight = 52;
constexpr double kBodyHeight = 828;
constexpr double kColumnWidth = 200;
constexpr double kStripTop = 6;
constexpr double kStripHeight = 25;
constexpr double kBoxHeight = 318;
constexpr double kBorder = 2;
constexpr double kAdviceWidth = 341;
constexpr double kAdviceHeight = 105;

// name builds the item names, left is the x of the frame, header is the strip text, and fill is
// the strip colour passed to FromWinColor.
struct Column {
    QString name;
    double left;
    QString header;
    std::int32_t fill;
};

// A header strip over a box, both with a 2-unit border, on a black shadow that shows 4 units
// to the right of them and 2 units below the box.
void AddColumnFrame(Band& body, const Column& c) {
    // The box starts where the strip ends, at 6 + 25 = 31, and ends at 349.
    const double boxTop = kStripTop + kStripHeight;
    // The shadow spans y from 10 to 10 + 341 = 351, against the frame's 6 to 349, and x from left
    // + 4 to left + 204. Subtracting 2 from its height leaves only 2 units showing below the box.
    body.addBox(QStringLiteral("shp%1Shadow").arg(c.name),
                QRectF(c.left + 4, kStripTop + 4, kColumnWidth, kStripHeight + kBoxHeight - 2),
                Qt::black, QColor(), 0);
    body.addBox(QStringLiteral("shp%1Box").arg(c.name),
                QRectF(c.left, boxTop, kColumnWidth, kBoxHeight), Qt::white, Qt::black, kBorder);
    body.addBox(QStringLiteral("shp%1Header").arg(c.name),
                QRectF(c.left, kStripTop, kColumnWidth, kStripHeight), FromWinColor(c.fill),
                Qt::black, kBorder);
    // Uses the strip's own rectangle, so the header text centres inside it.
    body.addLabel(QStringLiteral("lbl%1Header").arg(c.name),
                  QRectF(c.left, kStripTop, kColumnWidth, kStripHeight), c.header, Arial(12, true),
                  Qt::AlignCenter);
}

// The memo sits 8 units in from the box's left, right and top: its width is 200 - 16 = 184 and its
// height 318 - 14 = 304, ending 6 above the box bottom. The reference is returned so the caller
// can add paragraphs.
Memo& AddColumnText(Band& body, const Column& c) {
    const double boxTop = kStripTop + kStripHeight;
    Memo& memo = body.add<Memo>(QStringLiteral("mem%1").arg(c.name),
                                QRectF(c.left + 8, boxTop + 8, kColumnWidth - 16, kBoxHeight - 14),
                                QStringList{}, Arial(9));
    // Spacing defaults to 9, and the living column overrides it.
    memo.paragraphSpacing = 9;
    return memo;
}

// number keeps item names unique, as in shpAdvice2Shadow. The shadow sits 3 right and 3 down, and
// the text is inset 10 horizontally and 6 vertically, wrapped.
void AddAdvice(Band& body, int number, double left, double top, const QString& text) {
    const QRectF box(left, top, kAdviceWidth, kAdviceHeight);
    body.addBox(QStringLiteral("shpAdvice%1Shadow").arg(number), box.translated(3, 3), Qt::black,
                QColor(), 0);
    body.addBox(QStringLiteral("shpAdvice%1").arg(number), box, Qt::white, Qt::black, kBorder);
    Label& label =
        body.addLabel(QStringLiteral("lblAdvice%1").arg(number), box.adjusted(10, 6, -10, -6), text,
                      Arial(9), Qt::AlignLeft | Qt::AlignVCenter);
    label.wordWrap = true;
}

} // namespace

TfrmBudget::TfrmBudget(const ReportContext& context)
    : ReportForm(QStringLiteral("10-20-70 Budget"), context) {
    // US Letter portrait with half-inch margins on every side. The content width left over sets
    // the title, the bottom note and the right-hand advice position.
    report_.page.size = QPageSize::Letter;
    report_.page.orientation = QPageLayout::Portrait;
    report_.page.margins = QMarginsF(Inches(0.5), Inches(0.5), Inches(0.5), Inches(0.5));
    const double width = report_.page.contentWidth();

    Band& title = report_.createBand(BandType::Title, QStringLiteral("TitleBand1"), kTitleHeight);
    title.background = Qt::white;
    title.addLabel(QStringLiteral("lblTitle"), QRectF(0, 0, width, kTitleHeight),
                   QStringLiteral("Setting Up A 10-20-70 Budget"), Arial(28, true),
                   Qt::AlignHCenter | Qt::AlignTop);
    report_.titleBand = &title;

    Band& body = report_.createBand(BandType::Child, QStringLiteral("ChildBand1"), kBodyHeight);
    // The title is registered as the report's title band, and the body is linked as its child.
    title.child = &body;

    // Columns sit at x 24, 260 and 496, each 200 wide, leaving 36 units between them.
    const Column savings{QStringLiteral("Savings"), 24, QStringLiteral("10% SAVINGS"), 14081246};
    const Column spending{QStringLiteral("Spending"), 260, QStringLiteral("20% SPENDING"),
                          15985088};
    const Column living{QStringLiteral("Living"), 496, QStringLiteral("70% LIVING EXPENSES"),
                        13622734};
    for (const Column& c : {savings, spending, living}) {
        AddColumnFrame(body, c);
    }

    Memo& left = AddColumnText(body, savings);
    left.addParagraph(QStringLiteral(
        "The first and most important rule is to reward yourself by putting 10% into savings."));
    left.addParagraph(QStringLiteral("Once you have established an emergency fund you can "
                                     "transfer this amount to a different investment vehicle."));
    left.addParagraph(QStringLiteral(
        "An emergency fund should equal three months income.  When it becomes necessary to "
        "withdraw money from this fund, build it back up immediately from the 10% savings."));

    Memo& middle = AddColumnText(body, spending);
    middle.addParagraph(QStringLiteral("This is considered fun money.  Too often a budget is "
                                       "viewed as a financial straight jacket."));
    middle.addParagraph(QStringLiteral("With 20% of your take home pay reserved for spending "
                                       "you have something to look forward to each payday."));
    middle.addParagraph(
        QStringLiteral("This is your spending money, and spend every penny of it. Have fun!"));
    middle.addParagraph(QStringLiteral("Some typical categories include: spur of the moment "
                                       "ideas, recreation, midnight pizza raids, etc."));

    Memo& right = AddColumnText(body, living);
    // The living column uses 7 instead of 9 because it holds 12 paragraphs, against 3 and 4 in the
    // other two.
    right.paragraphSpacing = 7;
    right.addParagraph(QStringLiteral("This is the nitty-gritty of the budget.  It covers all "
                                      "expenses required to survive on a day-to-day basis."));
    right.addParagraph(QStringLiteral("This category is split into fixed and variable expenses."));
    constexpr double kIndent = 14;
    right.addParagraph(QStringLiteral("Fixed expenses include:"), 0, 1);
    const QStringList fixed = {QStringLiteral("Mortgage"), QStringLiteral("Insurance"),
                               QStringLiteral("Car Loans, etc.")};
    // The third argument is -1 only for the last fixed item, i = 2 of 3, and 0 for the other fixed
    // items. The two heading paragraphs pass 1, and every variable item passes 0.
    for (qsizetype i = 0; i < fixed.size(); ++i) {
        right.addParagraph(fixed[i], kIndent, i + 1 < fixed.size() ? 0 : -1);
    }
    right.addParagraph(QStringLiteral("Variable expenses are contollable and include:"), 0, 1);
    const QStringList variable = {
        QStringLiteral("Phone"), QStringLiteral("Cable Television"), QStringLiteral("Groceries"),
        QStringLiteral("Magazine Subscriptions"), QStringLiteral("Credit Cards, etc.")};
    for (qsizetype i = 0; i < variable.size(); ++i) {
        right.addParagraph(variable[i], kIndent, 0);
    }

    const double adviceLeft = 14;
    // Right-hand boxes, with their 3-unit shadow, end 14 units from the content's right edge,
    // mirroring the 14-unit left offset.
    const double adviceRight = width - 14 - 3 - kAdviceWidth;
    const double adviceTop = 372;
    // Boxes alternate sides at tops 372, 474, 576 and 678. A step of 102 under a height of 105
    // starts each box 3 units above the previous one's bottom, on the other side. The last box
    // ends at 783, and its shadow at 786, above the note at 792.
    const double adviceStep = 102;
    AddAdvice(body, 1, adviceLeft, adviceTop,
              QStringLiteral("Start Now!  There's no better time than right now to get started.  "
                             "Make a decision to take charge of your money and your financial "
                             "future.  Establish an emergency fund.  Get the entire family "
                             "involved."));
    AddAdvice(body, 2, adviceRight, adviceTop + adviceStep,
              QStringLiteral("Track Expenses!  Knowing where your money is going is vital to any "
                             "budget.  Record where the family income is going according to "
                             "expense categories.  Three months of figures will give you a good "
                             "assessment."));
    AddAdvice(body, 3, adviceLeft, adviceTop + 2 * adviceStep,
              QStringLiteral("Review!  Review your budget every three months.  Has my income "
                             "changed?  Do I really need this?  Am I saving enough?  Ask yourself "
                             "these types of questions."));
    AddAdvice(body, 4, adviceRight, adviceTop + 3 * adviceStep,
              QStringLiteral("Adjust Priorities!  Determine which expenses are excessive and "
                             "adjust your priorities to bring them under control.  Set a spending "
                             "limit (budget) for expenses based upon need rather than want.  "
                             "Example:  You need a second car but you want a Mercedes."));

    // The note runs from y 792 to 826, inside the 828-unit body, and is wrapped across the full
    // width.
    Label& note = body.addLabel(
        QStringLiteral("lblBottomNote"), QRectF(0, 792, width, 34),
        QStringLiteral("If you are having difficulties with the 10-20-70 budget, adjust the "
                       "numbers.  Perhaps your situation requires a 10-15-75 budget or a 5-15-80 "
                       "budget."),
        Arial(10, true), Qt::AlignHCenter | Qt::AlignTop);
    note.wordWrap = true;

    ApplyPageFooter(AddPageFooterBand(report_), context.settings);
}

} // namespace quenta::reports

// extern "C" keeps the symbol name unmangled for callers that look it up by name.
extern "C" void PrintBudget() {
    quenta::reports::RunReportExport(quenta::reports::PlanReports(), "budget");
}
