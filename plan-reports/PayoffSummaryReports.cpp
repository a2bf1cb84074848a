/*
 * Builds the Payoff Summary Report: a title with the client and the plan settings, one shaded row
 * per creditor, a totals block comparing the normal payoff with the accelerated one, and, when
 * events.sum has entries, the plan events and promotional deadlines. The constructor reads and
 * checks every file first, then builds the title, rows, totals and events in that order, because
 * buildEvents turns the totals band built before it into the footer of the creditor rows.
 * DetailLineNeedData supplies the row data and also sums balances and payments for the totals
 * band. QuickRep1BeforePrint resets these sums and every row counter at the start of each run.
 */
#include "plan-reports/PayoffSummaryReports.h"

#include "plan-reports/PlanReportList.h"
#include "plan-reports/ReportNumberText.h"
#include "plan-reports/include/tavixrpp.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportExport.h"
#include "report-common/ReportFiles.h"
#include "report-common/ReportSettings.h"

#include <charconv>
#include <stdexcept>

namespace quenta::reports {
using namespace platform::report;

namespace {

constexpr double kTitleHeight = 112;
constexpr double kRowHeight = 15;
// Leaves room below the accelerated box, which ends at 30 + 170 = 200.
constexpr double kTotalsHeight = 222;

// Six columns; the last field names a totals label only for the name, balance and payment columns,
// so setTotals is given exactly three texts in that order.
std::vector<TableColumn> Columns() {
    return {
        {QStringLiteral("Priority"),
         0,
         56,
         Qt::AlignHCenter,
         {QStringLiteral("Pay Off"), QStringLiteral("Priority")},
         {}},
        {QStringLiteral("CreditorName"),
         70,
         190,
         Qt::AlignLeft,
         {QStringLiteral("Creditor Name")},
         QStringLiteral("lblTotals")},
        {QStringLiteral("Apr"), 262, 60, Qt::AlignRight, {QStringLiteral("APR")}, {}},
        {QStringLiteral("Balance"),
         330,
         110,
         Qt::AlignRight,
         {QStringLiteral("Starting"), QStringLiteral("Balance")},
         QStringLiteral("BalTotal")},
        {QStringLiteral("Payment"),
         448,
         100,
         Qt::AlignRight,
         {QStringLiteral("Monthly"), QStringLiteral("Payment")},
         QStringLiteral("PmtTotal")},
        {QStringLiteral("Interest"), 556, 116, Qt::AlignRight, {QStringLiteral("Interest")}, {}},
    };
}

// The "Plan Events" table: left-aligned texts, the amount column wide enough for
// "99.99% APR, deferred interest".
std::vector<TableColumn> EventColumns() {
    return {
        {QStringLiteral("EventMonth"), 0, 80, Qt::AlignLeft, {QStringLiteral("Month")}, {}},
        {QStringLiteral("EventKind"), 90, 90, Qt::AlignLeft, {QStringLiteral("Event")}, {}},
        {QStringLiteral("EventCreditor"),
         190,
         240,
         Qt::AlignLeft,
         {QStringLiteral("Creditor")},
         {}},
        {QStringLiteral("EventAmount"), 440, 232, Qt::AlignLeft, {QStringLiteral("Amount")}, {}},
    };
}

constexpr double kEventsTitleHeight = 34;
constexpr double kWarningsTitleHeight = 26;

// Only a shortfall throws; extra lines are ignored.
void RequireLines(const std::vector<std::string>& lines, std::size_t count, const char* file) {
    if (lines.size() < count) {
        throw std::runtime_error("The report file \"" + std::string(file) + "\" holds " +
                                 std::to_string(lines.size()) + " lines instead of " +
                                 std::to_string(count) + ".");
    }
}

// Parses the given 1-based line of info.sum with std::from_chars. Leading spaces, a plus sign, any
// trailing character or a value outside long long all throw an error naming the line.
long long WholeNumberLine(const std::vector<std::string>& info, int line) {
    const std::string& text = info[static_cast<std::size_t>(line - 1)];
    long long value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        throw std::runtime_error("Line " + std::to_string(line) +
                                 " of the report file \"info.sum\" is not a whole number: \"" +
                                 text + "\".");
    }
    return value;
}

// A caption and its value in one line of a totals block.
Label& AddPair(Band& band, const QString& name, const QString& caption, double left, double top,
               double width, bool highlight) {
    // The caption takes the first 130 units and the value takes the rest of width, right-aligned.
    // Highlighted pairs use Arial(9, true) and a light yellow value background. The function
    // returns the value label; the caption can be found as "lbl" plus the name.
    band.addLabel(QStringLiteral("lbl") + name, QRectF(left, top, 130, kRowHeight), caption,
                  Arial(9, highlight), Qt::AlignLeft | Qt::AlignVCenter);
    Label& value = band.addLabel(name, QRectF(left + 130, top, width - 130, kRowHeight), QString(),
                                 Arial(9, highlight), Qt::AlignRight | Qt::AlignVCenter);
    if (highlight) {
        value.background = FromWinColor(kLightYellow);
    }
    return value;
}

} // namespace

// Splits a month count into years and months: 30 gives "(2 Yrs  6 Mos)", 12 gives "(1 Yr)", 1
// gives "(  1 Mo)", and 0 or any negative count gives "()".
std::string YearsAndMonthsText(long long months) {
    const long long y = months / 12;
    const long long m = months % 12;
    std::string text;
    if (y > 0) {
        text = std::to_string(y) + (y == 1 ? " Yr" : " Yrs");
    }
    if (m > 0) {
        text += "  " + std::to_string(m) + (m == 1 ? " Mo" : " Mos");
    }
    return "(" + text + ")";
}

TfrmSummaryRpt::TfrmSummaryRpt(const ReportContext& context, bool accelerated)
    : ReportForm(QStringLiteral("Payoff Summary Report"), context), accelerated_(accelerated),
      table_(Columns(), Arial(9), Arial(9, true), kRowHeight),
      eventTable_(EventColumns(), Arial(9), Arial(9, true), kRowHeight) {
    const auto& folder = context.exchangeFolder;
    names_ = ReadReportFile(folder, "cname.sum");
    aprs_ = ReadReportFile(folder, "apr.sum");
    balances_ = ReadReportFile(folder, "bal.sum");
    payments_ = ReadReportFile(folder, "pmt.sum");
    minimums_ = ReadReportFile(folder, "min.sum");
    interests_ = ReadReportFile(folder, "int.sum");
    client_ = ReadClientLines(folder);
    info_ = ReadReportFile(folder, "info.sum");
    RequireLines(info_, 19, "info.sum");
    // Parsed here only so that a malformed month count fails at construction rather than partway
    // through printing; the results are discarded.
    WholeNumberLine(info_, 18);
    WholeNumberLine(info_, 19);
    // An empty creditor list raises a ReportNotice instead of a file error.
    if (names_.empty()) {
        throw ReportNotice("There are no creditors to report.");
    }
    // Each per-creditor file used by the rows must hold a line for every name.
    RequireLines(aprs_, names_.size(), "apr.sum");
    RequireLines(balances_, names_.size(), "bal.sum");
    RequireLines(payments_, names_.size(), "pmt.sum");
    RequireLines(interests_, names_.size(), "int.sum");
    // Optional; when it is absent or empty, buildEvents adds nothing.
    events_ = ReadEventsSummary(folder);
    shade_ = FromWinColor(context.settings.ShadeColor);

    // Set before building, since every band takes its width from this page.
    report_.page = SummaryPage();
    buildTitle();
    buildRows();
    buildTotals();
    buildEvents();
    ApplyPageFooter(AddPageFooterBand(report_), context.settings);
    report_.beforePrint = [this](bool& print) { QuickRep1BeforePrint(print); };
}

void TfrmSummaryRpt::buildTitle() {
    const double width = report_.page.contentWidth();
    Band& title = report_.createBand(BandType::Title, QStringLiteral("TitleBand1"), kTitleHeight);
    AddClientBlock(title, QPointF(0, 0));
    AddDatePrepared(title, QRectF(width - 300, 0, 300, 14));
    const char* const settings[] = {"lblStrategy", "lblPledge", "lblStart"};
    for (int i = 0; i < 3; ++i) {
        Label& label = title.addLabel(QString::fromLatin1(settings[i]),
                                      QRectF(width - 400, 18 + 15 * i, 400, 14), QString(),
                                      Arial(9), Qt::AlignRight | Qt::AlignVCenter);
        label.enabled = accelerated_;
    }
    title.addLabel(QStringLiteral("lblTitle"), QRectF(0, 78, width, 24), report_.title,
                   Arial(14, true), Qt::AlignHCenter | Qt::AlignTop);
    title.beforePrint = [this, &title](bool&) {
        const char* const settings[] = {"lblStrategy", "lblPledge", "lblStart"};
        for (std::size_t i = 0; i < 3; ++i) {
            title.get<Label>(QString::fromLatin1(settings[i])).caption = ToQString(info_[i]);
        }
        Label& pledge = title.get<Label>(QStringLiteral("lblPledge"));
        // Restores the pledge box to its built place (18 + 15) before each fit, so every print
        // fits from the same 400-wide box.
        pledge.geometry = QRectF(report_.page.contentWidth() - 400, 33, 400, 14);
        FitLabelToText(pledge);
        pledge.background = pledge.enabled && info_[1] != "Pledge Money:  $0"
                                ? FromWinColor(kLightYellow)
                                : QColor(Qt::white);
        // Long client lines stop short of the plan's settings beside them.
        FillClientBlock(title, client_, DatePrepared(), report_.page.contentWidth());
    };
    report_.titleBand = &title;
    title_ = &title;
}

void TfrmSummaryRpt::buildRows() {
    // The column titles form a header band of the creditor rows, 4 units taller than the titles.
    Band& headings = report_.createBand(BandType::GroupHeader, QStringLiteral("ColumnHeader1"),
                                        table_.titleHeight() + 4);
    table_.addTitles(headings, 0);

    DataBand& rows =
        report_.createDataBand(BandType::Detail, QStringLiteral("DetailBand1"), kRowHeight);
    table_.addCells(rows);
    rows.needData = [this] { return DetailLineNeedData(); };
    // lineNumber_ counts printed rows from 1 to alternate the shading.
    rows.beforePrint = [this, &rows](bool&) { ReportTable::ShadeRow(rows, lineNumber_, shade_); };
    rows.afterPrint = [this](bool printed) {
        if (printed) {
            ++lineNumber_;
        }
    };
    rows.header = &headings;
    report_.details.push_back(&rows);
    rows_ = &rows;
}

bool TfrmSummaryRpt::DetailLineNeedData() {
    // Fills the next creditor's cells and adds its balance and payment to the running totals; the
    // priority shown is the 1-based row number. The sums grow as rows are fetched, and
    // QuickRep1BeforePrint clears them for each run.
    if (row_ >= names_.size()) {
        return false;
    }
    const std::size_t r = row_;
    table_.setCells(*rows_,
                    {QString::number(r + 1), ToQString(names_[r]), ToQString(aprs_[r]),
                     ToQString(balances_[r]), ToQString(payments_[r]), ToQString(interests_[r])});
    balanceTotal_ += MoneyToFloat(balances_[r]);
    paymentTotal_ += MoneyToFloat(payments_[r]);
    ++row_;
    return true;
}

void TfrmSummaryRpt::buildTotals() {
    const double width = report_.page.contentWidth();
    Band& totals =
        report_.createBand(BandType::Summary, QStringLiteral("SummaryBand1"), kTotalsHeight);
    // The totals line sits at top 2 in the table's own columns; the balance and payment totals get
    // a light yellow background.
    table_.addTotals(totals, 2, Arial(9, true));
    totals.get<Label>(QStringLiteral("BalTotal")).background = FromWinColor(kLightYellow);
    totals.get<Label>(QStringLiteral("PmtTotal")).background = FromWinColor(kLightYellow);

    // The normal payoff, on the left.
    const double blockWidth = 300;
    totals.addLabel(QStringLiteral("lblNormHeading"), QRectF(0, 34, blockWidth, 16),
                    QStringLiteral("Payoff Summary Totals"), Arial(9, true, false, true),
                    Qt::AlignHCenter | Qt::AlignTop);
    AddPair(totals, QStringLiteral("NormDate"), QStringLiteral("Debt Free Date"), 0, 58, blockWidth,
            true);
    // The normal payoff's length in years and months sits under its date without a caption, at top
    // 74, between the pairs at 58 and 96.
    Label& normYymm =
        totals.addLabel(QStringLiteral("NormYYMM"), QRectF(130, 74, blockWidth - 130, kRowHeight),
                        QString(), Arial(9, true), Qt::AlignRight | Qt::AlignVCenter);
    normYymm.background = FromWinColor(kLightYellow);
    AddPair(totals, QStringLiteral("NormInt"), QStringLiteral("Total Interest Paid"), 0, 96,
            blockWidth, false);
    AddPair(totals, QStringLiteral("NormMoney"), QStringLiteral("Total Money Paid"), 0, 114,
            blockWidth, true);
    AddPair(totals, QStringLiteral("NormMonths"), QStringLiteral("Months Required"), 0, 132,
            blockWidth, false);

    // The accelerated payoff, on the right, in a box with a drop shadow (Summary II).
    const double left = width - blockWidth - 4;
    // With left = width - 304, the shadow, moved 4 right and 4 down, ends exactly at the content's
    // right edge.
    const QRectF box(left, 30, blockWidth, 170);
    std::vector<Element*> accelerated;
    accelerated.push_back(&totals.addBox(QStringLiteral("shpAccelShadow"), box.translated(4, 4),
                                         Qt::black, QColor(), 0));
    accelerated.push_back(
        &totals.addBox(QStringLiteral("shpAccelBox"), box, Qt::white, Qt::black, 1));
    // A 20-high strip across the top of the box, under the heading; beforePrint fills it with the
    // shade colour.
    accelerated.push_back(&totals.addBox(QStringLiteral("shpAccelStrip"),
                                         QRectF(left, 30, blockWidth, 20), Qt::white, Qt::black,
                                         1));
    accelerated.push_back(&totals.addLabel(
        QStringLiteral("lblAccelHeading"), QRectF(left, 30, blockWidth, 20),
        QStringLiteral("Accelerated Payoff Method"), Arial(9, true), Qt::AlignCenter));
    // The pairs are inset 8 units from each side of the box.
    const double inner = left + 8;
    const double innerWidth = blockWidth - 16;
    const struct {
        const char* name;
        const char* caption;
        double top;
        bool highlight;
    } pairs[] = {
        {"AccDate", "Debt Free Date", 58, true},      {"AccInt", "Total Interest Paid", 96, false},
        {"AccMoney", "Total Money Paid", 114, false}, {"AccMonths", "Months Required", 132, false},
        {"AccMoneySaved", "Money Saved", 156, true},  {"AccTimeSaved", "Time Saved", 174, true}};
    // Each pair adds both its value label and its caption label to the list, so both follow the
    // accelerated switch.
    for (const auto& p : pairs) {
        const QString name = QString::fromLatin1(p.name);
        accelerated.push_back(&AddPair(totals, name, QString::fromLatin1(p.caption), inner, p.top,
                                       innerWidth, p.highlight));
        accelerated.push_back(totals.find(QStringLiteral("lbl") + name));
    }
    Label& accYymm = totals.addLabel(QStringLiteral("AccYYMM"),
                                     QRectF(inner + 130, 74, innerWidth - 130, kRowHeight),
                                     QString(), Arial(9, true), Qt::AlignRight | Qt::AlignVCenter);
    accYymm.background = FromWinColor(kLightYellow);
    accelerated.push_back(&accYymm);
    // Every element of the accelerated box is hidden on the normal report.
    for (Element* e : accelerated) {
        e->enabled = accelerated_;
    }
    // "Money Saved" and "Time Saved" are highlighted with their values.
    for (const char* name : {"lblAccMoneySaved", "lblAccTimeSaved"}) {
        totals.get<Label>(QString::fromLatin1(name)).background = FromWinColor(kLightYellow);
    }

    totals.beforePrint = [this, &totals](bool&) {
        totals.get<Shape>(QStringLiteral("shpAccelStrip")).fill = shade_;
        // Three texts for the three totals labels: the caption, then the summed balances and
        // payments formatted by MoneyText.
        table_.setTotals(totals, {QStringLiteral("Totals"), ToQString(MoneyText(balanceTotal_)),
                                  ToQString(MoneyText(paymentTotal_))});
        const struct {
            const char* name;
            int line;
        } values[] = {{"NormDate", 4},     {"NormInt", 5},    {"NormMoney", 6},
                      {"NormMonths", 7},   {"AccDate", 8},    {"AccInt", 9},
                      {"AccMoney", 10},    {"AccMonths", 11}, {"AccMoneySaved", 12},
                      {"AccTimeSaved", 14}};
        for (const auto& v : values) {
            totals.get<Label>(QString::fromLatin1(v.name)).caption =
                ToQString(info_[static_cast<std::size_t>(v.line - 1)]);
        }
        totals.get<Label>(QStringLiteral("NormYYMM")).caption =
            ToQString(YearsAndMonthsText(WholeNumberLine(info_, 18)));
        totals.get<Label>(QStringLiteral("AccYYMM")).caption =
            ToQString(YearsAndMonthsText(WholeNumberLine(info_, 19)));
        for (const char* name :
             {"BalTotal", "PmtTotal", "NormDate", "NormYYMM", "NormMoney", "AccDate", "AccYYMM",
              "AccMoneySaved", "AccTimeSaved", "lblAccMoneySaved", "lblAccTimeSaved"}) {
            // Fitted after the captions are set, because the fit depends on the text.
            FitLabelToText(totals.get<Label>(QString::fromLatin1(name)));
        }
    };
    report_.summary = &totals;
    totals_ = &totals;
}

void TfrmSummaryRpt::buildEvents() {
    // With no events.sum, or with neither events nor warnings in it, the totals remain the summary
    // band and the report ends there.
    if (!events_ || (events_->events.empty() && events_->promoWarnings.empty())) {
        return;
    }
    const double width = report_.page.contentWidth();
    // The totals close the creditor table, and the events follow them.
    report_.summary = nullptr;
    // Depends on buildRows and buildTotals having run, since it rewires rows_ and totals_ so the
    // totals print as the creditor rows' footer.
    totals_->type = BandType::GroupFooter;
    rows_->footer = totals_;

    Band& heading = report_.createBand(BandType::GroupHeader, QStringLiteral("EventsHeader"),
                                       kEventsTitleHeight + eventTable_.titleHeight() + 4);
    heading.addLabel(QStringLiteral("lblEventsTitle"), QRectF(0, 10, width, 18),
                     QStringLiteral("Plan Events"), Arial(10, true), Qt::AlignLeft | Qt::AlignTop);
    eventTable_.addTitles(heading, kEventsTitleHeight);
    heading.beforePrint = [this, &heading](bool&) {
        // The heading stays with the first event.
        if (report_.spaceLeft() < heading.height + kRowHeight) {
            report_.newPage();
        }
    };

    DataBand& events =
        report_.createDataBand(BandType::Detail, QStringLiteral("EventRows"), kRowHeight);
    eventTable_.addCells(events);
    // eventRow_ advances as each event is fetched; events_ is non-null here because buildEvents
    // returns early otherwise.
    events.needData = [this, &events] {
        if (eventRow_ >= events_->events.size()) {
            return false;
        }
        const EventLine& e = events_->events[eventRow_++];
        eventTable_.setCells(events, {ToQString(e.month), ToQString(e.caption),
                                      ToQString(e.creditor), ToQString(e.amount)});
        return true;
    };
    events.beforePrint = [this, &events](bool&) {
        ReportTable::ShadeRow(events, eventLineNumber_, shade_);
        // Event cells keep at least 2 units from their column edges.
        eventTable_.fitCells(events, 2);
    };
    events.afterPrint = [this](bool printed) {
        if (printed) {
            ++eventLineNumber_;
        }
    };
    events.header = &heading;
    report_.details.push_back(&events);

    Band& warningsHeading = report_.createBand(
        BandType::GroupHeader, QStringLiteral("WarningsHeader"), kWarningsTitleHeight);
    warningsHeading.addLabel(QStringLiteral("lblWarningsTitle"), QRectF(0, 10, width, 14),
                             QStringLiteral("Promotional Deadlines"), Arial(9, true),
                             Qt::AlignLeft | Qt::AlignTop);
    warningsHeading.beforePrint = [this](bool&) {
        // The deadlines start a new page unless there is room for the heading and two lines.
        if (report_.spaceLeft() < kWarningsTitleHeight + 2 * kRowHeight) {
            report_.newPage();
        }
    };
    DataBand& warnings =
        report_.createDataBand(BandType::Detail, QStringLiteral("WarningRows"), kRowHeight);
    Label& warning = warnings.addLabel(QStringLiteral("Warning"), QRectF(0, 1, width, 13),
                                       QString(), Arial(9), Qt::AlignLeft | Qt::AlignTop);
    warning.wordWrap = true;
    // A long warning wraps, and the band grows to hold it.
    warning.autoStretch = true;
    warnings.needData = [this, &warning] {
        if (warningRow_ >= events_->promoWarnings.size()) {
            return false;
        }
        warning.caption = ToQString(events_->promoWarnings[warningRow_++]);
        return true;
    };
    warnings.header = &warningsHeading;
    report_.details.push_back(&warnings);
}

// Resets the sums and counters at the start of each run, so a second print or export repeats the
// same figures instead of adding to them.
void TfrmSummaryRpt::QuickRep1BeforePrint(bool& print) {
    balanceTotal_ = 0;
    paymentTotal_ = 0;
    row_ = 0;
    lineNumber_ = 1;
    eventRow_ = 0;
    warningRow_ = 0;
    eventLineNumber_ = 1;
    print = !names_.empty();
}

} // namespace quenta::reports

// Exports the plan report list's entry keyed summary1; SummaryReport2 does the same for summary2.
extern "C" void SummaryReport() {
    quenta::reports::RunReportExport(quenta::reports::PlanReports(), "summary1");
}

extern "C" void SummaryReport2() {
    quenta::reports::RunReportExport(quenta::reports::PlanReports(), "summary2");
}
