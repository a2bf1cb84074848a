// The Monthly Payment Schedule and the Monthly Balance Report: their texts, shading, totals
// and page breaks on small exchange folders, and the export PmtBalReport.
#include "plan-reports/PaymentBalanceReport.h"
#include "core/files/AppPaths.h"
#include "tests/plan-reports/support/ExchangeFixture.h"
#include "tests/report-harness/ExportHarness.h"
#include "tests/report-harness/PageChecks.h"

#include <QtTest>

using namespace quenta::reports;
using namespace quenta::testing;
using namespace platform::report;

namespace {

// Fill expected behind shaded rows, as a Windows colour number passed through FromWinColor. Rows
// that are not shaded are white.
const QColor kShade = FromWinColor(13959124);

// The content width of the landscape page: Letter less 22.55 and 17.53 millimetres.
double LetterLandscapeWidth() {
    // The two margins take 40.08 mm in total from the 11-inch landscape width.
    return Inches(11) - Millimetres(22.55) - Millimetres(17.53);
}

// The tests use kind 0 for the Monthly Payment Schedule and kind 1 for the Monthly Balance Report.
// The list is built by Generate on a local form.
DisplayList Generate(std::uint8_t kind, const ReportContext& context) {
    TfrmPmtBalRpt form(context, kind);
    return form.Generate();
}

// Uses the fixture's own context; tests that change settings call the overload above.
DisplayList Generate(const ExchangeFixture& f, std::uint8_t kind) {
    return Generate(kind, f.context());
}

// A plan started in March 2025 and ended in May 2026: two debts in 2025, one left in 2026.
void WriteMarchPlan(const ExchangeFixture& f) {
    // The header and footer need the client and info files, as they do in every report test here.
    f.writeClient();
    f.writeInfo();
    // Replaces months from to to, counted from 1 and inclusive, with "***", the mark of a month
    // outside the plan. For example, stars(Cells("100"), 1, 2) marks January and February, so 2025
    // starts in March.
    auto stars = [](std::array<std::string, 12> cells, int from, int to) {
        for (int m = from; m <= to; ++m) {
            cells[static_cast<std::size_t>(m - 1)] = "***";
        }
        return cells;
    };
    TableRow card{"2025", "Visa", stars(Cells("100"), 1, 2), stars(Cells("1,000"), 1, 2)};
    // Visa's last payment is 40 in December 2025, which leaves a balance of 0.
    card.payments[11] = "40";
    card.balances[11] = "0";
    TableRow loan{"2025", "Car Loan", stars(Cells("250"), 1, 2), stars(Cells("2,500"), 1, 2)};
    // In 2026 the loan pays in months 1 to 5 only. May's balance is 0, the payoff month, and June
    // to December are marked.
    TableRow loan2{"2026", "Car Loan", stars(Cells("310"), 6, 12), stars(Cells("1,200"), 6, 12)};
    loan2.balances[4] = "0";
    f.writeTables({card, loan, loan2});
}

// Gives count rows for one year, named "Debt 1" to "Debt count". Each row has 10 in every payment
// cell and 1,000 in every balance cell.
std::vector<TableRow> Rows(const std::string& year, int count) {
    std::vector<TableRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({year, "Debt " + std::to_string(i + 1), Cells("10"), Cells("1,000")});
    }
    return rows;
}

// Where every row of the table printed: page index and the row's rectangle.
struct Placed {
    int page;
    QRectF rect;
    QColor fill;
};
// Collects every shpRowBack box, page by page and in the order the page lists them. The tests use
// it to follow shading and placement across page breaks.
std::vector<Placed> RowsOf(const DisplayList& list) {
    std::vector<Placed> rows;
    for (int p = 0; p < list.pageCount(); ++p) {
        for (const auto* box :
             list.pages[static_cast<std::size_t>(p)].findAll(QStringLiteral("shpRowBack"))) {
            rows.push_back({p, box->rect, box->fill});
        }
    }
    return rows;
}

} // namespace

class PmtBalReportTest : public QObject {
    Q_OBJECT
private slots:
    // The March plan prints on one landscape page. Header, client line and page number are all
    // checked.
    void paymentScheduleOfAPlanStartingInMarch() {
        ExchangeFixture f;
        WriteMarchPlan(f);
        const DisplayList list = Generate(f, 0);
        QCOMPARE(list.title, QStringLiteral("Monthly Payment Schedule"));
        QCOMPARE(list.orientation, QPageLayout::Landscape);
        QCOMPARE(list.pageCount(), 1);
        const Page& page = list.pages[0];
        QCOMPARE(page.findText(QStringLiteral("lblTitle"))->text, list.title);
        QCOMPARE(page.findText(QStringLiteral("StrategyData"))->text,
                 QStringLiteral("Payoff Strategy:  Lowest Balance First"));
        QCOMPARE(page.findText(QStringLiteral("PledgeData"))->text,
                 QStringLiteral("Pledge Money:  $200"));
        QCOMPARE(page.findText(QStringLiteral("LblDatePrepared"))->text,
                 QStringLiteral("Date Prepared:  7/4/2025"));
        QCOMPARE(page.findText(QStringLiteral("Client1"))->text,
                 QStringLiteral("Mr. John Q. Public"));
        QCOMPARE(page.findText(QStringLiteral("PageNumber"))->text, QStringLiteral("Page 1"));
        // There is one heading per year. The rows keep file order, so Month01 reads "***" for both
        // 2025 rows and 310 for the 2026 loan, while Month12 reads 40 for Visa and "***" for that
        // loan.
        QCOMPARE(TextsOf(page, QStringLiteral("LabelThisYear")),
                 QStringList({"2025 Payments", "2026 Payments"}));
        QCOMPARE(TextsOf(page, QStringLiteral("CreditorLbl")),
                 QStringList({"Visa", "Car Loan", "Car Loan"}));
        QCOMPARE(TextsOf(page, QStringLiteral("Month01")), QStringList({"***", "***", "310"}));
        QCOMPARE(TextsOf(page, QStringLiteral("Month03")), QStringList({"100", "250", "310"}));
        QCOMPARE(TextsOf(page, QStringLiteral("Month12")), QStringList({"40", "250", "***"}));
        QCOMPARE(TextsOf(page, QStringLiteral("lblMonth12Title1")), QStringList({"Dec", "Dec"}));
        // Never a total line in the payment schedule.
        QVERIFY(page.findAll(QStringLiteral("RBal00")).empty());
        // Neither the heading RBal00 nor any month total appears in kind 0.
        QVERIFY(page.findAll(QStringLiteral("RBal01")).empty());
        // The first row of every year is shaded.
        QCOMPARE(FillsOf(page, QStringLiteral("shpRowBack")),
                 std::vector<QColor>({kShade, Qt::white, kShade}));
        // The month cells line up under their titles.
        const auto* title = page.findText(QStringLiteral("lblMonth07Title1"));
        const auto* cell = page.findText(QStringLiteral("Month07"));
        // Cells are right-aligned to the right edge of their month title, so figures of any width
        // end under the month name.
        QCOMPARE(cell->rect.right(), title->rect.right());
        QVERIFY(cell->flags & Qt::AlignRight);
        QVERIFY(title->font.bold && title->font.underline);
    }

    // events.sum records lump sums in April and December 2025. The month titles of that year get a
    // star, and the legend prints once.
    void lumpSumMonthsAreMarkedAndTheirYearExplainsTheMark() {
        ExchangeFixture f;
        WriteMarchPlan(f);
        f.write("events.sum", {"2", "Apr  2025", "Lump sum", "", "$900.00", "Dec  2025", "Lump sum",
                               "Visa", "$40.00", "0", "2", "2025-04", "2025-12"});
        // Both kinds mark the same months and place the legend the same way.
        for (const std::uint8_t kind : {0, 1}) {
            const Page page = Generate(f, kind).pages[0];
            // 2025 marks April and December; 2026 has no lump sum.
            QCOMPARE(TextsOf(page, QStringLiteral("lblMonth04Title1")),
                     QStringList({"Apr*", "Apr"}));
            // December keeps its star in 2025 only; 2026's Dec title stays plain.
            QCOMPARE(TextsOf(page, QStringLiteral("lblMonth12Title1")),
                     QStringList({"Dec*", "Dec"}));
            QCOMPARE(TextsOf(page, QStringLiteral("lblMonth05Title1")),
                     QStringList({"May", "May"}));
            QCOMPARE(TextsOf(page, QStringLiteral("LumpSumLegend")),
                     QStringList({"* Lump sum paid this month"}));
            // The legend closes the 2025 block: under its last line (the remaining balance in
            // the balance report) and above the 2026 heading.
            const double legendTop = page.findText(QStringLiteral("LumpSumLegend"))->rect.top();
            // In the schedule the last line of 2025 is its second row box. In the balance report
            // it is the total line RBal00.
            const double lastLine =
                kind == 0 ? page.findAll(QStringLiteral("shpRowBack"))[1]->rect.bottom()
                          : page.findText(QStringLiteral("RBal00"))->rect.bottom();
            // The 0.01 allows for rounding in the computed layout.
            QVERIFY(legendTop >= lastLine - 0.01);
            QVERIFY(page.findAll(QStringLiteral("LabelThisYear"))[1]->rect.top() >
                    page.findText(QStringLiteral("LumpSumLegend"))->rect.bottom());
        }
    }

    void balanceReportTotalsOnlyUnderYearsOfSeveralRows() {
        ExchangeFixture f;
        WriteMarchPlan(f);
        // March sums Visa's 1,000 and the loan's 2,500 to 3,500. December sums 0 and 2,500 to
        // 2,500.
        const Page page = Generate(f, 1).pages[0];
        QCOMPARE(TextsOf(page, QStringLiteral("LabelThisYear")),
                 QStringList({"2025 Balances", "2026 Balances"}));
        // 2025 has two rows: one total line; 2026 has one row: none.
        QCOMPARE(TextsOf(page, QStringLiteral("RBal00")), QStringList({"Remaining Balance"}));
        // "***" counts 0: a month outside the plan has an empty total; a paid-off month
        // ("0" plus "2,500") sums what is left.
        QCOMPARE(TextsOf(page, QStringLiteral("RBal01")), QStringList());
        QCOMPARE(TextsOf(page, QStringLiteral("RBal03")), QStringList({"3,500"}));
        QCOMPARE(TextsOf(page, QStringLiteral("RBal12")), QStringList({"2,500"}));
        // The totals print in bold.
        QVERIFY(page.findText(QStringLiteral("RBal03"))->font.bold);
    }

    // Thirty rows of 999,999,999 sum to 29,999,999,970, more than a 32-bit signed integer holds.
    // Months 11 and 12 are 0 in every row, so their totals print empty: a zero total shows as
    // nothing.
    void totalsPastThirtyTwoBitsAndEmptyZeroColumns() {
        ExchangeFixture f;
        f.writeClient();
        f.writeInfo();
        std::vector<TableRow> rows = Rows("2030", 30);
        for (auto& r : rows) {
            r.balances = Cells("999,999,999");
            r.balances[10] = "0";
            r.balances[11] = "0";
        }
        f.writeTables(rows);
        const DisplayList list = Generate(f, 1);
        // Totals come after the year's last row, so with thirty rows they are looked for on the
        // last page.
        const Page& last = list.pages.back();
        // IntText puts commas into texts of up to ten characters only.
        QCOMPARE(TextsOf(last, QStringLiteral("RBal01")), QStringList({"29999999970"}));
        QCOMPARE(TextsOf(last, QStringLiteral("RBal10")), QStringList({"29999999970"}));
        QCOMPARE(TextsOf(last, QStringLiteral("RBal11")), QStringList());
        QCOMPARE(TextsOf(last, QStringLiteral("RBal12")), QStringList());
    }

    // Every cell holds the widest figure the row tests: 99,999,999 payments or 999,999,999
    // balances. Thirty rows of 623,962 add up to 18,718,860, an eight-digit total.
    void theLargestFiguresKeepApartInTheirColumns_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::string>("cell");
        QTest::newRow("payments") << 0 << std::string("99,999,999");
        QTest::newRow("balances") << 1 << std::string("999,999,999");
        QTest::newRow("eight-digit totals") << 1 << std::string("623,962");
    }
    void theLargestFiguresKeepApartInTheirColumns() {
        QFETCH(int, kind);
        QFETCH(std::string, cell);
        ExchangeFixture f;
        f.writeClient();
        f.writeInfo();
        std::vector<TableRow> rows = Rows("2030", 30);
        for (auto& r : rows) {
            r.payments = Cells(cell);
            r.balances = Cells(cell);
        }
        f.writeTables(rows);
        const DisplayList list = Generate(f, static_cast<std::uint8_t>(kind));
        // Figures stay more than the width of a narrow letter apart.
        for (const Page& page : list.pages) {
            // No two texts may crowd each other (CrowdedTexts with 5). Every text's drawn ink must
            // fit its rectangle, so a wide figure takes a smaller font instead of spilling over.
            const QString crowded = CrowdedTexts(page, 5);
            QVERIFY2(crowded.isEmpty(), qPrintable(crowded));
            for (const Primitive& p : page.items) {
                if (p.kind == Primitive::Kind::Text) {
                    QVERIFY2(InkOf(p).width() <= p.rect.width(), qPrintable(p.name));
                }
            }
        }
        // A row that fits keeps the table's font.
        const Page& last = list.pages.back();
        // Creditor names keep 9 points. In the balance report the wide totals line is set below 9
        // so it fits.
        QCOMPARE(last.findText(QStringLiteral("CreditorLbl"))->font.pointSize, 9.0);
        if (kind == 1) {
            QVERIFY(last.findText(QStringLiteral("RBal01"))->font.pointSize < 9);
        }
    }

    // The March plan's ordinary figures all fit, so every Month and RBal text keeps 9 points in
    // both kinds.
    void ordinaryFiguresKeepTheTableFont() {
        ExchangeFixture f;
        WriteMarchPlan(f);
        for (const std::uint8_t kind : {0, 1}) {
            const DisplayList list = Generate(f, kind);
            for (const Primitive& p : list.pages[0].items) {
                if (p.name.startsWith(QStringLiteral("Month")) ||
                    p.name.startsWith(QStringLiteral("RBal"))) {
                    QCOMPARE(p.font.pointSize, 9.0);
                }
            }
        }
    }

    void longClientLinesPrintWhole() {
        ExchangeFixture f;
        WriteMarchPlan(f);
        f.writeClient(LongClientLines());
        const Page page = Generate(f, 0).pages[0];
        // The right limit is the left margin plus the content width, which is the right edge of
        // the printable area on the landscape page.
        const double right = Millimetres(22.55) + LetterLandscapeWidth();
        const QString cut = ClientLineCut(page, right);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        const QString crowded = CrowdedTexts(page, 4);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded));
    }

    // 2030 has three rows and 2031 has two. The space from the end of 2030 to the 2031 heading
    // must be the same in both kinds.
    void yearsAreAsFarApartInBothReports() {
        ExchangeFixture f;
        f.writeClient();
        f.writeInfo();
        std::vector<TableRow> rows = Rows("2030", 3);
        for (const auto& r : Rows("2031", 2)) {
            rows.push_back(r);
        }
        f.writeTables(rows);
        // From the last line of 2030 (its last row, or the balances' totals line) to the
        // heading of 2031.
        auto gap = [&](std::uint8_t kind) {
            const Page page = Generate(f, kind).pages[0];
            const auto headings = page.findAll(QStringLiteral("LabelThisYear"));
            const auto rowBoxes = page.findAll(QStringLiteral("shpRowBack"));
            // rowBoxes[2] is the third and last row of 2030.
            double lastLine = rowBoxes[2]->rect.bottom();
            // Only the balance report has a total line. Where it exists, the measurement starts
            // from its bottom instead of the row's.
            if (const auto* totals = page.findText(QStringLiteral("RBal00"))) {
                lastLine = totals->rect.bottom();
            }
            return headings[1]->rect.top() - lastLine;
        };
        QCOMPARE(gap(1), gap(0));
    }

    // Two years of 20 balance rows each. 2025 fills page one, and 2026 does not fit after it, so
    // it moves to page two as a whole.
    void aYearBlockThatDoesNotFitStartsOnTheNextPage() {
        ExchangeFixture f;
        f.writeClient();
        f.writeInfo();
        std::vector<TableRow> rows = Rows("2025", 20);
        for (const auto& r : Rows("2026", 20)) {
            rows.push_back(r);
        }
        f.writeTables(rows);
        const DisplayList list = Generate(f, 1);
        // Two pages, one year block on each.
        QCOMPARE(list.pageCount(), 2);
        QCOMPARE(TextsOf(list.pages[0], QStringLiteral("LabelThisYear")),
                 QStringList({"2025 Balances"}));
        QCOMPARE(TextsOf(list.pages[1], QStringLiteral("LabelThisYear")),
                 QStringList({"2026 Balances"}));
        // Header and footer on every page; no continued heading for blocks that fit.
        for (const Page& page : list.pages) {
            QVERIFY(page.findText(QStringLiteral("lblTitle")));
            QVERIFY(page.findText(QStringLiteral("LBottom1")));
            QVERIFY(page.findAll(QStringLiteral("LabelContinued")).empty());
        }
        // The page number follows the page, so page two reads "Page 2".
        QCOMPARE(TextsOf(list.pages[1], QStringLiteral("PageNumber")), QStringList({"Page 2"}));
    }

    // 2025 has 2 rows and 2026 has 68, a block longer than one page. It starts on page two and
    // runs on to page three or later.
    void aYearBlockLongerThanAPageContinuesWithItsHeading() {
        ExchangeFixture f;
        f.writeClient();
        f.writeInfo();
        std::vector<TableRow> rows = Rows("2025", 2);
        for (const auto& r : Rows("2026", 68)) {
            rows.push_back(r);
        }
        f.writeTables(rows);
        const DisplayList list = Generate(f, 1);
        QVERIFY(list.pageCount() >= 3);
        // The long block starts on a new page.
        QCOMPARE(TextsOf(list.pages[0], QStringLiteral("LabelThisYear")),
                 QStringList({"2025 Balances"}));
        QCOMPARE(TextsOf(list.pages[1], QStringLiteral("LabelThisYear")),
                 QStringList({"2026 Balances"}));
        // Every page it continues on repeats the year and the column titles.
        for (std::size_t p = 2; p < list.pages.size(); ++p) {
            const Page& page = list.pages[p];
            QCOMPARE(TextsOf(page, QStringLiteral("LabelContinued")),
                     QStringList({"2026 Balances (continued)"}));
            QCOMPARE(TextsOf(page, QStringLiteral("lblCreditorLblTitle1")),
                     QStringList({"Creditor Name"}));
        }
        // Shading alternates across the breaks; no row runs into the page footer; the total
        // line prints on the page of the last row, below it.
        const std::vector<Placed> placed = RowsOf(list);
        // 2 + 68 = 70 row boxes across all pages.
        QCOMPARE(placed.size(), std::size_t{70});
        // The footer top is taken from page one and used as the limit on every page.
        const double footerTop = list.pages[0].find(QStringLiteral("PageFooter"))->rect.top();
        // Boxes from index 2 on are the 2026 block. Its first row is shaded and the fill keeps
        // alternating across page breaks, so box i is shaded when i - 2 is even.
        for (std::size_t i = 2; i < placed.size(); ++i) {
            QCOMPARE(placed[i].fill, (i - 2) % 2 == 0 ? kShade : QColor(Qt::white));
            QVERIFY(placed[i].rect.bottom() <= footerTop + 0.01);
        }
        const Page& last = list.pages.back();
        const auto* total = last.findText(QStringLiteral("RBal00"));
        QVERIFY(total);
        // The last row lies on the last page, and the total sits below it but above the footer.
        QCOMPARE(placed.back().page, list.pageCount() - 1);
        QVERIFY(total->rect.top() >= placed.back().rect.bottom() - 0.01);
        QVERIFY(total->rect.bottom() <= footerTop + 0.01);
    }

    void withShadingNoneNoRowLooksShaded() {
        ExchangeFixture f;
        WriteMarchPlan(f);
        ReportContext context = f.context();
        // With this ShadeColor all three row boxes come out white, the same as rows that are not
        // shaded.
        context.settings.ShadeColor = 16777215;
        const Page page = Generate(0, context).pages[0];
        QCOMPARE(FillsOf(page, QStringLiteral("shpRowBack")),
                 std::vector<QColor>(3, QColor(Qt::white)));
    }

    // Each row removes one file or cuts it to the single line "1", and the error must name that
    // file. The row names say which file is a month file, the names file or the years file.
    void aMissingOrShortFileIsNamed_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shorten");
        QTest::newRow("missing month file") << "MARBAL.TXT" << false;
        QTest::newRow("short month file") << "MARBAL.TXT" << true;
        QTest::newRow("short names") << "CName.TXT" << true;
        QTest::newRow("missing client") << "client.dat" << false;
        QTest::newRow("missing years") << "Year01.TXT" << false;
    }
    void aMissingOrShortFileIsNamed() {
        QFETCH(QString, file);
        QFETCH(bool, shorten);
        ExchangeFixture f;
        WriteMarchPlan(f);
        if (shorten) {
            f.write(file.toStdString(), {"1"});
        } else {
            f.remove(file.toStdString());
        }
        try {
            // Kind 1 reads the balance files; any failure must surface as std::runtime_error.
            Generate(f, 1);
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(file), e.what());
        }
    }

    void theExportPreviewsAndReportsAMissingFile() {
        ExchangeFixture f;
        WriteMarchPlan(f);
        const auto exchange = quenta::ExchangeFolderOf(quenta::DataFolder());
        std::filesystem::create_directories(exchange);
        for (const auto& entry : std::filesystem::directory_iterator(f.path())) {
            std::filesystem::copy_file(entry.path(), exchange / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // The export takes the kind as an unsigned char. 0 gives the payment schedule and 7 the
        // balance report, as the captions show.
        auto* pmtBal = ResolveExport<void(unsigned char)>(TAVIXRPP_LIBRARY, "PmtBalReport");
        ExportOutcome payments = RunExportAndClose([&] { pmtBal(0); });
        QCOMPARE(payments.caption, QStringLiteral("Monthly Payment Schedule - 1 page FINISHED"));
        QVERIFY(payments.messages.isEmpty());
        ExportOutcome balances = RunExportAndClose([&] { pmtBal(7); });
        QCOMPARE(balances.caption, QStringLiteral("Monthly Balance Report - 1 page FINISHED"));

        // Without JULBAL.TXT, kind 1 shows no preview, and the one message names that file.
        std::filesystem::remove(exchange / "JULBAL.TXT");
        ExportOutcome missing = RunExportAndClose([&] { pmtBal(1); });
        QVERIFY(missing.caption.isEmpty());
        QCOMPARE(missing.messages.size(), 1);
        QVERIFY2(missing.messages[0].contains(QStringLiteral("JULBAL.TXT")),
                 qPrintable(missing.messages[0]));
        // Removes the copied exchange folder so other tests do not read it.
        std::filesystem::remove_all(exchange);
    }
};

QTEST_MAIN(PmtBalReportTest)
#include "PaymentBalanceReportTest.moc"
