// The Personal Financial Profile: charts, items, the filled-in message, and the export.
#include "plan-reports/FinancialProfileReport.h"
#include "core/files/AppPaths.h"
#include "core/files/FileIo.h"
#include "plan-reports/PlanReportList.h"
#include "tests/plan-reports/support/ExchangeFixture.h"
#include "tests/report-harness/ExportHarness.h"
#include "tests/report-harness/PageChecks.h"

#include <QtTest>

using namespace quenta::reports;
using namespace quenta::testing;
using namespace platform::report;

namespace {

// Values the page is checked against, in taglist.dat order. Index 6 and 5 are the normal and
// accelerated interest, 9 and 8 the months, 7 the interest saved, 4 the future wealth, 11 and 12
// the loss per month and per year, and 13 the time saved.
const std::vector<std::string> kTags = {
    "John",     "Public", "Q.",  "Mr.", "$381,269", "$170,631", "$400,846",
    "$230,215", "135",    "398", "263", "$1,705",   "$20,460",  "21 years and 11 months"};

// Writes client, info and taglist, plus one wealth.dat line per year holding 1000 * y * y. Year 10
// therefore holds 100000, the wealth chart's last value.
void WritePlan(const ExchangeFixture& f, int years = 10) {
    f.writeClient();
    f.writeInfo();
    f.write("taglist.dat", kTags);
    std::vector<std::string> wealth;
    for (int y = 1; y <= years; ++y) {
        wealth.push_back(std::to_string(1000 * y * y));
    }
    f.write("wealth.dat", wealth);
}

// The rate and currency stand where the export passes its own arguments; the defaults give "7.90%"
// and "$".
ReportContext Context(const ExchangeFixture& f, double rate = 7.9, std::string currency = "$") {
    ReportContext context = f.context();
    context.wealthRate = rate;
    context.currency = std::move(currency);
    return context;
}

// Dereferences the named item and its chart without a check, so the name must exist on the page.
const platform::chart::ChartData& Chart(const Page& page, const QString& name) {
    return *page.find(name)->chart;
}

} // namespace

class WealthBuildTest : public QObject {
    Q_OBJECT
private slots:
    // RateText prints two decimals in every row: 10 becomes "10.00", and 0.01 and 99.99 stay as
    // they are.
    void rateHasTwoDecimals_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("7.9") << 7.9 << "7.90";
        QTest::newRow("10") << 10.0 << "10.00";
        QTest::newRow("0.01") << 0.01 << "0.01";
        QTest::newRow("99.99") << 99.99 << "99.99";
    }
    void rateHasTwoDecimals() {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(RateText(rate)), text);
    }

    // With ten years of wealth, everything fits on one portrait page. The header shows the
    // client's second line, "12 Elm Street".
    void tenYearsOfWealthAndTheItems() {
        ExchangeFixture f;
        WritePlan(f, 10);
        const DisplayList list = TfrmWealthBuild(Context(f)).Generate();
        QCOMPARE(list.title, QStringLiteral("Personal Financial Profile"));
        QCOMPARE(list.orientation, QPageLayout::Portrait);
        QCOMPARE(list.pageCount(), 1);
        const Page& page = list.pages[0];
        QCOMPARE(TextOf(page, "lblTitle"), QStringLiteral("Personal Financial Profile"));
        QCOMPARE(TextOf(page, "Client2"), QStringLiteral("12 Elm Street"));

        // The fixture's context must carry the default colours: the normal colour on the first
        // point of each bar chart and the first legend box, the accelerated colour on the second.
        const ReportSettings defaults = DefaultSettings();
        const auto& interest = Chart(page, QStringLiteral("chtInterest"));
        QCOMPARE(interest.title, QStringList({"Interest Cost"}));
        QCOMPARE(interest.points.size(), std::size_t{2});
        QCOMPARE(interest.points[0].label, QStringLiteral("Norm"));
        QCOMPARE(interest.points[0].value, 400846.0);
        QCOMPARE(interest.points[0].color, FromWinColor(defaults.NormColor));
        QCOMPARE(interest.points[1].value, 170631.0);
        QCOMPARE(interest.points[1].color, FromWinColor(defaults.AccelColor));
        QVERIFY(interest.showMarks);
        const auto& length = Chart(page, QStringLiteral("chtLength"));
        QCOMPARE(length.title, QStringList({"Length In Months"}));
        QCOMPARE(length.points[0].value, 398.0);
        QCOMPARE(length.points[1].value, 135.0);
        QCOMPARE(FillsOf(page, QStringLiteral("shpLegend1"))[0], FromWinColor(defaults.NormColor));
        QCOMPARE(FillsOf(page, QStringLiteral("shpLegend4"))[0], FromWinColor(defaults.AccelColor));
        QCOMPARE(TextOf(page, "lblLegend2"), QStringLiteral("Accelerated Payoff Method"));

        // The wealth chart is an area chart with one point per wealth.dat line, labelled by year.
        // Here its axis runs from 0 to 110000, a tenth above the last value of 100000.
        const auto& wealth = Chart(page, QStringLiteral("chtWealth"));
        QCOMPARE(wealth.kind, platform::chart::ChartKind::Area);
        QCOMPARE(wealth.points.size(), std::size_t{10});
        QCOMPARE(wealth.points.front().label, QStringLiteral("1"));
        QCOMPARE(wealth.points.back().label, QStringLiteral("10"));
        QCOMPARE(wealth.points.back().value, 100000.0);
        QCOMPARE(wealth.points.back().color, FromWinColor(defaults.WealthColor));
        QCOMPARE(wealth.axisMin, 0.0);
        QCOMPARE(wealth.axisMax, 110000.0);
        QCOMPARE(wealth.leftAxisFormat, QStringLiteral("#,###0.###"));
        QCOMPARE(wealth.bottomAxisTitle, QStringLiteral("Length in Years"));
        // The title joins the monthly amount, the rate with two decimals and the year count. The
        // year count is the number of lines in wealth.dat.
        QCOMPARE(wealth.title, QStringList({"$4,045 Invested Monthly @ 7.90% for 10 Years"}));

        QCOMPARE(TextOf(page, "lblDebtManagement"), QStringLiteral(" Debt Management "));
        QCOMPARE(TextOf(page, "lblWealthBuild"), QStringLiteral(" $ Wealth Building $ "));
        // Bullet1 uses tag 7 and Bullet2 uses tag 13; Bullet6 uses tag 4 together with the monthly
        // amount from the title.
        QCOMPARE(TextOf(page, "Bullet1"), QStringLiteral("Save $230,215 in interest charges."));
        QCOMPARE(TextOf(page, "Bullet2"), QStringLiteral("Be debt free 21 years and 11 months"));
        QCOMPARE(TextOf(page, "lblAheadOfTime"), QStringLiteral("ahead of time."));
        QCOMPARE(TextOf(page, "Bullet5"), QStringLiteral("$4,045 each month."));
        QCOMPARE(TextOf(page, "Bullet6"),
                 QStringLiteral("Have $381,269 if you invest this $4,045 every month"));
        QCOMPARE(TextOf(page, "Bullet7"),
                 QStringLiteral("and managed 7.90% return over the next 10 years."));
        QVERIFY(page.hasText(QStringLiteral("Discipline yourself to live without")));
        // The default message takes the first name, the future wealth and the two loss figures
        // from the tags. The double space after "not" is part of the expected text.
        QCOMPARE(TextOf(page, "lblPersonalMsg"),
                 QStringLiteral("John, if you put this plan off, not  only will you lose a "
                                "possible $381,269 in future wealth, but you will be giving away "
                                "$1,705 per month and $20,460 each year you delay! Do you really "
                                "have money to give away?"));
        // The pictures beside the two framed headings.
        QVERIFY(page.find(QStringLiteral("lblDebtManagementPicture")));
        QVERIFY(page.find(QStringLiteral("lblWealthBuildPicture")));
    }

    // Thirty wealth lines give thirty points and "30 years", and rate 12 prints as "12.00%". The
    // currency passed in frames the wealth heading. A blank tag 13 leaves "Be debt free " with its
    // trailing space.
    void poundSignAndNoTimeSaved() {
        ExchangeFixture f;
        WritePlan(f, 30);
        std::vector<std::string> tags = kTags;
        tags[13] = "";
        f.write("taglist.dat", tags);
        const Page page = TfrmWealthBuild(Context(f, 12, "\u00a3")).Generate().pages[0];
        QCOMPARE(TextOf(page, "lblWealthBuild"), QStringLiteral(" \u00a3 Wealth Building \u00a3 "));
        QCOMPARE(TextOf(page, "Bullet2"), QStringLiteral("Be debt free "));
        QCOMPARE(Chart(page, QStringLiteral("chtWealth")).points.size(), std::size_t{30});
        QCOMPARE(TextOf(page, "Bullet7"),
                 QStringLiteral("and managed 12.00% return over the next 30 years."));
    }

    // A message file in the data folder is used in place of the default text. Its CRLF breaks are
    // dropped, not turned into spaces, and tags match in any case. Tags that are unknown or have
    // no closing bracket stay as written. So "<client_title> <CLIENT_LAST_NAME>,\r\nsave" becomes
    // "Mr. Public,save".
    void theSavedMessageIsJoinedAndFilledIn() {
        ExchangeFixture f;
        WritePlan(f);
        const auto data = quenta::DataFolder();
        std::filesystem::create_directories(data);
        quenta::WriteFileAtomically(MessageFilePath(data),
                                    "Dear <client_title> <CLIENT_LAST_NAME>,\r\nsave "
                                    "<Interest_Cost_Saved> <UNKNOWN> <LOSS_PER_YEAR\r\n");
        // The report is found in the plan list by "profile" and rendered with the export's
        // context. Only the exchange folder is redirected to the fixture.
        const ReportEntry& entry = *FindReport(PlanReports(), "profile");
        ReportContext context = ExportContext(entry);
        context.exchangeFolder = f.path();
        const Page page = RenderReport(entry, context).pages[0];
        QCOMPARE(TextOf(page, "lblPersonalMsg"),
                 QStringLiteral("Dear Mr. Public,save $230,215 <UNKNOWN> <LOSS_PER_YEAR"));
        // Removes the message file so later tests get the default message.
        std::filesystem::remove(MessageFilePath(data));
    }

    // A message from LongMessage(2000) cannot fit below the charts and spills onto a second page.
    void aLongMessageGoesOnUnderTheNextPagesHeader() {
        ExchangeFixture f;
        WritePlan(f);
        ReportContext context = Context(f);
        const QString message = LongMessage(2000);
        context.personalMessage = message.toStdString();
        const DisplayList list = TfrmWealthBuild(context).Generate();
        QCOMPARE(list.pageCount(), 2);
        // Every word, in order, and nothing behind or below the footer.
        QCOMPARE(JoinedTexts(list, QStringLiteral("lblPersonalMsg")), message);
        // BelowTheFooter returns the text of anything lying below the footer. It must be empty on
        // every page.
        for (const Page& page : list.pages) {
            const QString below = BelowTheFooter(page);
            QVERIFY2(below.isEmpty(), qPrintable(below));
        }
        // The first page keeps its layout; the second has the page header above the rest.
        const Page& first = list.pages[0];
        // On page one the message starts 10 units below the bottom of the wealth chart, the same
        // as when it fits.
        QCOMPARE(first.findText(QStringLiteral("lblPersonalMsg"))->rect.top(),
                 first.find(QStringLiteral("chtWealth"))->rect.bottom() + 10);
        // The second page repeats the title and the client lines above the rest of the message.
        const Page& second = list.pages[1];
        QCOMPARE(TextOf(second, "lblTitle"), QStringLiteral("Personal Financial Profile"));
        QCOMPARE(TextOf(second, "Client1"), QStringLiteral("Mr. John Q. Public"));
        QVERIFY(second.findText(QStringLiteral("lblPersonalMsg"))->rect.top() >
                second.findText(QStringLiteral("lblTitle"))->rect.bottom());
    }

    // ClientLineCut is given the right edge 48 + 720 and must report no client line cut there.
    // CrowdedTexts with 4 must find nothing, even with the long client lines from LongClientLines.
    void longClientLinesPrintWhole() {
        ExchangeFixture f;
        WritePlan(f);
        f.writeClient(LongClientLines());
        const Page page = TfrmWealthBuild(Context(f)).Generate().pages[0];
        const QString cut = ClientLineCut(page, 48 + 720);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        const QString crowded = CrowdedTexts(page, 4);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded));
    }

    void badFilesAreNamed_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<std::vector<std::string>>("lines");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing wealth.dat")
            << "wealth.dat" << std::vector<std::string>{} << "wealth.dat";
        QTest::newRow("short taglist")
            << "taglist.dat" << std::vector<std::string>(13, "x") << "taglist.dat";
        QTest::newRow("not a number") << "wealth.dat" << std::vector<std::string>{"12", "1,300"}
                                      << "Line 2 of the report file \"wealth.dat\"";
    }
    void badFilesAreNamed() {
        QFETCH(QString, file);
        QFETCH(std::vector<std::string>, lines);
        QFETCH(QString, message);
        ExchangeFixture f;
        WritePlan(f);
        // The empty list in the data row means the file is removed rather than rewritten.
        if (lines.empty()) {
            f.remove(file.toStdString());
        } else {
            f.write(file.toStdString(), lines);
        }
        try {
            // The constructor alone must throw; Generate is never reached.
            TfrmWealthBuild form(Context(f));
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
    }

    // The export takes the currency as one char and the rate as a double. The fixture's files are
    // copied into the data folder's exchange folder, where the export reads them.
    void theExportTakesTheCurrencyAndTheRate() {
        ExchangeFixture f;
        WritePlan(f);
        const auto exchange = quenta::ExchangeFolderOf(quenta::DataFolder());
        std::filesystem::create_directories(exchange);
        for (const auto& entry : std::filesystem::directory_iterator(f.path())) {
            std::filesystem::copy_file(entry.path(), exchange / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        auto* wealthBuilder = ResolveExport<void(char, double)>(TAVIXRPP_LIBRARY, "WealthBuilder");
        // A run with a one-byte currency sign and 7.9 shows a one-page preview and no message.
        const ExportOutcome shown = RunExportAndClose([&] { wealthBuilder('\xA3', 7.9); });
        QCOMPARE(shown.caption, QStringLiteral("Personal Financial Profile - 1 page FINISHED"));
        QVERIFY(shown.messages.isEmpty());
        // Without taglist.dat no preview appears, and the only message names the missing file.
        std::filesystem::remove(exchange / "taglist.dat");
        const ExportOutcome missing = RunExportAndClose([&] { wealthBuilder('$', 7.9); });
        QVERIFY(missing.caption.isEmpty());
        QCOMPARE(missing.messages.size(), 1);
        QVERIFY(missing.messages[0].contains(QStringLiteral("taglist.dat")));
        // Removes the copied exchange folder so it does not leak into other tests.
        std::filesystem::remove_all(exchange);
    }
};

QTEST_MAIN(WealthBuildTest)
#include "FinancialProfileReportTest.moc"
