// Payoff Summary I and II: one layout, the differences between them, totals, the
// year-and-month texts, the pledge highlight, and the exports.
#include "plan-reports/PayoffSummaryReports.h"
#include "core/files/AppPaths.h"
#include "report-common/ReportExport.h"
#include "tests/plan-reports/support/ExchangeFixture.h"
#include "tests/report-harness/ExportHarness.h"

#include <QtTest>

using namespace quenta::reports;
using namespace quenta::testing;
using namespace platform::report;

namespace {

// kShade is the fill the tests expect for shaded rows and the accelerated strip under the default
// settings; kHighlightYellow is the fill expected behind highlighted figures.
const QColor kShade = FromWinColor(13959124);
const QColor kHighlightYellow = FromWinColor(8454143);

void WritePlan(const ExchangeFixture& f, int creditors = 4) {
    f.writeClient();
    f.writeInfo();
    std::vector<ExchangeFixture::Creditor> list;
    for (int i = 0; i < creditors; ++i) {
        const std::string n = std::to_string(i + 1);
        list.push_back({"Card " + n, "18.00", n + ",000.50", n + "00.25", "25.00", "12.34"});
    }
    f.writeSummary(list);
}

// Builds a new form on each call, so nothing carries over between the two reports.
DisplayList Generate(const ReportContext& context, bool second) {
    if (second) {
        return TfrmSummaryRpt2(context).Generate();
    }
    return TfrmSummaryRpt(context).Generate();
}

} // namespace

class SummaryReportTest : public QObject {
    Q_OBJECT
private slots:
    // Two blanks separate the years from the months, and a months-only text still keeps two
    // leading blanks. The singular forms appear at exactly one, and 0 months gives empty brackets.
    // For example, 304 = 25·12 + 4.
    void yearsAndMonths_data() {
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("text");
        QTest::newRow("304") << 304 << "(25 Yrs  4 Mos)";
        QTest::newRow("12") << 12 << "(1 Yr)";
        QTest::newRow("5") << 5 << "(  5 Mos)";
        QTest::newRow("11") << 11 << "(  11 Mos)";
        QTest::newRow("13") << 13 << "(1 Yr  1 Mo)";
        QTest::newRow("24") << 24 << "(2 Yrs)";
        QTest::newRow("0") << 0 << "()";
    }
    void yearsAndMonths() {
        QFETCH(int, months);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(YearsAndMonthsText(months)), text);
    }

    void summaryOneAndTwoShareTheTableAndDifferInTheirExtras() {
        ExchangeFixture f;
        WritePlan(f);
        for (const bool second : {false, true}) {
            const DisplayList list = Generate(f.context(), second);
            QCOMPARE(list.title, QStringLiteral("Payoff Summary Report"));
            QCOMPARE(list.pageCount(), 1);
            const Page& page = list.pages[0];
            QCOMPARE(TextsOf(page, QStringLiteral("CreditorName")),
                     QStringList({"Card 1", "Card 2", "Card 3", "Card 4"}));
            QCOMPARE(TextsOf(page, QStringLiteral("Priority")), QStringList({"1", "2", "3", "4"}));
            QCOMPARE(TextsOf(page, QStringLiteral("Balance")),
                     QStringList({"1,000.50", "2,000.50", "3,000.50", "4,000.50"}));
            QCOMPARE(FillsOf(page, QStringLiteral("shpRowBack")),
                     std::vector<QColor>({kShade, Qt::white, kShade, Qt::white}));
            // These are the WritePlan sums: 10,002.00 for the balances and 1,001.00 for the
            // payments.
            QCOMPARE(page.findText(QStringLiteral("BalTotal"))->text, QStringLiteral("10,002.00"));
            QCOMPARE(page.findText(QStringLiteral("PmtTotal"))->text, QStringLiteral("1,001.00"));
            QCOMPARE(BoxOf(page, QStringLiteral("BalTotal"))->fill, kHighlightYellow);
            QCOMPARE(page.findText(QStringLiteral("lblTotals"))->text, QStringLiteral("Totals"));
            QCOMPARE(page.findText(QStringLiteral("NormDate"))->text, QStringLiteral("Apr  2058"));
            QCOMPARE(page.findText(QStringLiteral("NormYYMM"))->text,
                     QStringLiteral("(33 Yrs  2 Mos)"));
            QCOMPARE(page.findText(QStringLiteral("NormMonths"))->text, QStringLiteral("398"));
            QCOMPARE(TextsOf(page, QStringLiteral("lblPriorityTitle1")), QStringList({"Pay Off"}));
            QVERIFY(page.findText(QStringLiteral("lblPriorityTitle2"))->font.underline);
            QVERIFY(!page.findText(QStringLiteral("lblPriorityTitle1"))->font.underline);
            // Only Summary II prints the plan settings and the accelerated box.
            for (const char* name :
                 {"lblStrategy", "lblPledge", "lblStart", "AccDate", "AccYYMM", "AccMoneySaved",
                  "AccTimeSaved", "lblAccTimeSaved", "lblAccelHeading"}) {
                QVERIFY2(page.findAll(QString::fromLatin1(name)).empty() != second, name);
            }
            // The shadow box must exist exactly when the report is Summary II.
            QVERIFY(!BoxOf(page, QStringLiteral("shpAccelShadow")) == !second);
            if (second) {
                QCOMPARE(page.findText(QStringLiteral("lblStart"))->text,
                         QStringLiteral("Start Month:  Mar  2025"));
                QCOMPARE(page.findText(QStringLiteral("AccYYMM"))->text,
                         QStringLiteral("(11 Yrs  3 Mos)"));
                QCOMPARE(page.findText(QStringLiteral("AccTimeSaved"))->text,
                         QStringLiteral("21 Yrs 11 Mos"));
                QCOMPARE(BoxOf(page, QStringLiteral("lblAccMoneySaved"))->fill, kHighlightYellow);
                QCOMPARE(BoxOf(page, QStringLiteral("shpAccelStrip"))->fill, kShade);
                QCOMPARE(BoxOf(page, QStringLiteral("shpAccelShadow"))->fill, QColor(Qt::black));
            }
        }
    }

    void totalsAreRebuiltAtEveryGeneration() {
        ExchangeFixture f;
        WritePlan(f, 1);
        // Generates twice on one form. With one creditor, the second run's total must stay
        // 1,000.50 rather than 2,001.00, and it must draw a single row box.
        TfrmSummaryRpt2 form(f.context());
        const DisplayList first = form.Generate();
        const DisplayList second = form.Generate();
        QCOMPARE(second.pages[0].findText(QStringLiteral("BalTotal"))->text,
                 QStringLiteral("1,000.50"));
        QCOMPARE(second.pages[0].texts(), first.pages[0].texts());
        QCOMPARE(FillsOf(second.pages[0], QStringLiteral("shpRowBack")),
                 std::vector<QColor>({kShade}));
    }

    // Only the exact text "Pledge Money:  $0" stays white. A pound zero, or the same zero with a
    // single blank, still counts as a pledge.
    void pledgeHighlight_data() {
        QTest::addColumn<QString>("pledge");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("none") << "Pledge Money:  $0" << false;
        QTest::newRow("some") << "Pledge Money:  $200" << true;
        QTest::newRow("pound") << "Pledge Money:  \u00a30" << true;
        QTest::newRow("one blank") << "Pledge Money: $0" << true;
    }
    void pledgeHighlight() {
        QFETCH(QString, pledge);
        QFETCH(bool, highlighted);
        ExchangeFixture f;
        WritePlan(f);
        f.writeInfo({{2, pledge.toStdString()}});
        const Page page = Generate(f.context(), true).pages[0];
        QCOMPARE(page.findText(QStringLiteral("lblPledge"))->text, pledge);
        QCOMPARE(BoxOf(page, QStringLiteral("lblPledge"))->fill,
                 highlighted ? kHighlightYellow : QColor(Qt::white));
    }

    void shadingNonePrintsWhite() {
        ExchangeFixture f;
        WritePlan(f);
        ReportContext context = f.context();
        // This setting is expected to turn every creditor row and the accelerated strip white
        // instead of kShade.
        context.settings.ShadeColor = 16777215;
        const Page page = Generate(context, true).pages[0];
        QCOMPARE(FillsOf(page, QStringLiteral("shpRowBack")),
                 std::vector<QColor>(4, QColor(Qt::white)));
        QCOMPARE(BoxOf(page, QStringLiteral("shpAccelStrip"))->fill, QColor(Qt::white));
    }

    void badFilesAreNamed_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<std::vector<std::string>>("lines");
        QTest::addColumn<QString>("message");
        std::vector<std::string> info18(18, "1");
        std::vector<std::string> info19(19, "1");
        info19[18] = "135 months";
        QTest::newRow("missing int.sum") << "int.sum" << std::vector<std::string>{} << "int.sum";
        QTest::newRow("short info.sum") << "info.sum" << info18 << "info.sum";
        QTest::newRow("line 19 not a number") << "info.sum" << info19 << "Line 19";
        // One payment line against the four names in cname.sum.
        QTest::newRow("short pmt.sum")
            << "pmt.sum" << std::vector<std::string>{"1.00"} << "pmt.sum";
        QTest::newRow("no creditors")
            << "cname.sum" << std::vector<std::string>{} << "There are no creditors to report.";
    }
    void badFilesAreNamed() {
        QFETCH(QString, file);
        QFETCH(std::vector<std::string>, lines);
        QFETCH(QString, message);
        ExchangeFixture f;
        WritePlan(f);
        // An empty list means delete the file. The exception is cname.sum, which is written empty
        // to mean no creditors.
        if (lines.empty() && file != QStringLiteral("cname.sum")) {
            f.remove(file.toStdString());
        } else {
            f.write(file.toStdString(), lines);
        }
        try {
            Generate(f.context(), false);
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            // The message only has to contain the expected text; the full message is shown when it
            // doesn't.
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
    }

    void planEventsFollowTheTotalsWithTheirWarningsWrapped() {
        ExchangeFixture f;
        WritePlan(f);
        const std::string warning =
            "Store Card: the promotional rate ends in Jun  2026, but the chosen order clears "
            "the debt only in Sep  2027, 15 months late; $412.50 of deferred interest is "
            "charged in Jun  2026.";
        // Layout: an event count, then four lines per event (month, kind, creditor, amount), then
        // the count 2 with the two warnings, then a further counted list of one line.
        f.write("events.sum",
                {"3", "Apr  2026", "Lump sum", "", "$2,500.00", "Jun  2026", "Pledge step", "",
                 "+$50", "Jun  2026", "Rate change", "Store Card", "24.90% APR, deferred interest",
                 "2", warning, "Card 2: paid off in May  2026, before the deadline.", "1",
                 "2026-04"});
        for (const bool second : {false, true}) {
            const DisplayList list = Generate(f.context(), second);
            QCOMPARE(list.pageCount(), 1);
            const Page& page = list.pages[0];
            QCOMPARE(TextOf(page, QStringLiteral("lblEventsTitle")), QStringLiteral("Plan Events"));
            QCOMPARE(TextsOf(page, QStringLiteral("lblEventCreditorTitle1")),
                     QStringList({"Creditor"}));
            QCOMPARE(TextsOf(page, QStringLiteral("EventMonth")),
                     QStringList({"Apr  2026", "Jun  2026", "Jun  2026"}));
            QCOMPARE(TextsOf(page, QStringLiteral("EventKind")),
                     QStringList({"Lump sum", "Pledge step", "Rate change"}));
            // Blank creditor lines print no text, so only the rate change shows a creditor.
            QCOMPARE(TextsOf(page, QStringLiteral("EventCreditor")), QStringList({"Store Card"}));
            QCOMPARE(TextsOf(page, QStringLiteral("EventAmount")),
                     QStringList({"$2,500.00", "+$50", "24.90% APR, deferred interest"}));
            // The seven boxes are the four creditor rows followed by the three event rows.
            QCOMPARE(FillsOf(page, QStringLiteral("shpRowBack")),
                     std::vector<QColor>(
                         {kShade, Qt::white, kShade, Qt::white, kShade, Qt::white, kShade}));
            // After the totals and the payoff figures, in this order, without overlapping.
            const double totalsBottom = page.findText(QStringLiteral("NormMonths"))->rect.bottom();
            const double eventsTop = page.findText(QStringLiteral("lblEventsTitle"))->rect.top();
            QVERIFY(eventsTop > totalsBottom);
            const auto warnings = page.findAll(QStringLiteral("Warning"));
            QCOMPARE(warnings.size(), std::size_t(2));
            QCOMPARE(warnings[0]->text, QString::fromStdString(warning));
            QVERIFY(warnings[0]->flags & Qt::TextWordWrap);
            // The long warning takes more than one line and the next one starts below it.
            QVERIFY(warnings[0]->rect.height() > 20);
            QVERIFY(warnings[1]->rect.top() >= warnings[0]->rect.bottom());
            // The first warning sits below the last event amount and stays inside the page width.
            QVERIFY(warnings[0]->rect.top() >
                    page.findAll(QStringLiteral("EventAmount")).back()->rect.bottom());
            QVERIFY(warnings[0]->rect.right() <= list.pageSizeUnits().width());
        }
    }

    void manyEventsContinueOnTheNextPageWithTheirHeading() {
        ExchangeFixture f;
        // Twenty creditors and 60 events are more than one page holds, so the events must spill
        // onto page 2.
        WritePlan(f, 20);
        std::vector<std::string> lines{"60"};
        for (int i = 0; i < 60; ++i) {
            lines.insert(lines.end(), {"Jan  2030", "Lump sum", "", "$" + std::to_string(i + 1)});
        }
        // Zero warnings and an empty final list close the file.
        lines.insert(lines.end(), {"0", "0"});
        f.write("events.sum", lines);
        const DisplayList list = Generate(f.context(), true);
        QCOMPARE(list.pageCount(), 2);
        QStringList amounts;
        for (const Page& page : list.pages) {
            amounts += TextsOf(page, QStringLiteral("EventAmount"));
        }
        // Gathering the amounts from every page proves that none are lost or repeated and that the
        // last one comes last.
        QCOMPARE(amounts.size(), 60);
        QCOMPARE(amounts.back(), QStringLiteral("$60"));
        // The heading is never left alone at the foot of a page.
        const Page& first = list.pages[0];
        // The first page may end before the heading; if the heading does appear there, at least
        // one event row must follow it.
        if (first.findText(QStringLiteral("lblEventsTitle"))) {
            QVERIFY(!TextsOf(first, QStringLiteral("EventAmount")).isEmpty());
        }
        QVERIFY(first.hasText(QStringLiteral("Total Money Paid")));
    }

    void aDamagedEventsFileIsNamed() {
        ExchangeFixture f;
        WritePlan(f);
        // The count promises four events, but only one line follows.
        f.write("events.sum", {"4", "Apr  2026"});
        try {
            Generate(f.context(), true);
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("events.sum")), e.what());
        }
    }

    void theExportsPreviewAndAnEmptyPlanGetsAMessage() {
        ExchangeFixture f;
        WritePlan(f);
        // The exports take no context, so the fixture files are copied into the exchange folder
        // under the data folder.
        const auto exchange = quenta::ExchangeFolderOf(quenta::DataFolder());
        std::filesystem::create_directories(exchange);
        for (const auto& entry : std::filesystem::directory_iterator(f.path())) {
            std::filesystem::copy_file(entry.path(), exchange / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        for (const char* symbol : {"SummaryReport", "SummaryReport2"}) {
            // Each export is resolved by name from the library and run with no arguments. The
            // harness closes the window it opens, and the caption must report one finished page
            // with no message boxes.
            auto* summary = ResolveExport<void()>(TAVIXRPP_LIBRARY, symbol);
            const ExportOutcome shown = RunExportAndClose([&] { summary(); });
            QCOMPARE(shown.caption, QStringLiteral("Payoff Summary Report - 1 page FINISHED"));
            QVERIFY(shown.messages.isEmpty());
        }
        // cname.sum is emptied in both folders, so the export must show the no-creditors message
        // and open no preview.
        f.write("cname.sum", {});
        std::filesystem::copy_file(f.path() / "cname.sum", exchange / "cname.sum",
                                   std::filesystem::copy_options::overwrite_existing);
        auto* summary = ResolveExport<void()>(TAVIXRPP_LIBRARY, "SummaryReport2");
        const ExportOutcome empty = RunExportAndClose([&] { summary(); });
        QVERIFY(empty.caption.isEmpty());
        QCOMPARE(empty.messages, QStringList({"There are no creditors to report."}));
        // The copied files are removed so that later tests start without them.
        std::filesystem::remove_all(exchange);
    }
};

QTEST_MAIN(SummaryReportTest)
#include "PayoffSummaryReportsTest.moc"
