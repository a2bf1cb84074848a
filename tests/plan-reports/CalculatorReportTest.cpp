// The calculator report: its page for each kind of calculator, the pie read back from the
// printed texts, broken exchange files, the PDF and the export.
#include "plan-reports/CalculatorReport.h"
#include "core/calculators/CalculatorModel.h"
#include "core/files/AppPaths.h"
#include "core/files/ClientFile.h"
#include "core/files/FileIo.h"
#include "platform/report/PagePainter.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportExport.h"
#include "report-common/ReportSettings.h"
#include "tests/plan-reports/support/ExchangeFixture.h"
#include "tests/report-harness/ExportHarness.h"

#include <QtTest>

#include <QDialog>
#include <QTemporaryDir>

using namespace quenta::reports;
using namespace platform::report;
using namespace quenta::testing;
using quenta::testing::ExportOutcome;
using quenta::testing::ResolveExport;
using quenta::testing::RunExportAndClose;

namespace {

// client.dat and calcmgr.sum as the calculator screen writes them after Calculate.
struct Exchange {
    // Fills the model the way a user would: each typed text goes into fields 1, 2, 3 and so on in
    // order, and each field is left right after it is edited, as tabbing out of it would.
    Exchange(int calculator, std::initializer_list<const char*> typed,
             const std::string& currency = "$") {
        quenta::CalculatorModel m(calculator, currency);
        m.show();
        int field = 1;
        for (const char* text : typed) {
            m.editField(field, text);
            m.leaveField(field++);
        }
        // A refused calculation stops the whole test run and prints the model's refusal message,
        // because no report can be made without a summary.
        if (!m.calculate()) {
            qFatal("refused: %s", m.refusal()->message.c_str());
        }
        // The client file gets a fixed name and address so the Prepared for block has known text,
        // for example Ann Lee in Client1.
        quenta::ClientInfo client;
        client.ClientFirstName = "Ann";
        client.ClientLastName = "Lee";
        client.ClientLine2 = "1 Main Street";
        quenta::WriteClientFile(folder(), client);
        // The summary is written next to client.dat in the temporary folder, and the report reads
        // both from there.
        m.writeSummary(folder());
    }
    // Converts the temporary folder's path for std::filesystem calls; the folder lasts as long as
    // this object.
    std::filesystem::path folder() const { return dir.path().toStdString(); }
    // A context reading this folder for the calculator, with the default settings.
    ReportContext context(int calculator) const {
        ReportContext c;
        c.exchangeFolder = folder();
        // The date line is fixed so its text is known in advance.
        c.datePrepared = "Date Prepared:  6/15/2024";
        // option carries the calculator number, the same number the tests used to fill the model.
        c.option = calculator;
        return c;
    }
    Page page(int calculator) const {
        TfrmCalcMgrRpt form(context(calculator));
        const DisplayList list = form.Generate();
        // Every calculator report must fit one page; any other page count stops the run and prints
        // that count.
        if (list.pageCount() != 1) {
            qFatal("%d pages", list.pageCount());
        }
        return list.pages[0];
    }
    // QTemporaryDir deletes the folder and its files when the Exchange is destroyed.
    QTemporaryDir dir;
};

} // namespace

// Each slot fills a calculator, writes the exchange files, and then checks the page, the chart,
// the PDF or the export outcome.
class CalculatorReportTest : public QObject {
    Q_OBJECT
private slots:
    // Clears any handler a slot installed, so no handler outlives the locals it captured.
    void cleanup() { SetReportMessageHandler({}); }

    // NumberFromText drops the currency sign and thousands separators, so "$12,345.67" gives
    // 12345.67 and a sign other than $ is handled the same way. A text with no digits, such as a
    // single space, gives -1.
    void numberFromText() {
        QCOMPARE(NumberFromText("$12,345.67"), 12345.67);
        QCOMPARE(NumberFromText("\xC2\xA3"
                                "10,000.00"),
                 10000.0);
        QCOMPARE(NumberFromText(" "), -1.0);
        QCOMPARE(NumberFromText("$0.00"), 0.0);
    }

    void loanPaymentPrintsInputsThenResultsAndThePie() {
        // Loan of 10000 at 6.5 for 60 with a currency other than $. A loan takes three inputs, so
        // input row 4 is left blank.
        Exchange x(1, {"10000", "6.5", "60"}, "\xC2\xA3");
        const Page page = x.page(1);
        QCOMPARE(TextOf(page, "lblTitle"), QStringLiteral("Calculate a Loan Payment "));
        QCOMPARE(page.findText("lblTitle")->font, Arial(14, true));
        QCOMPARE(TextOf(page, "lblHeading1"), QStringLiteral("Loan Information"));
        QCOMPARE(TextOf(page, "lblHeading2"), QStringLiteral("Results From Calculation"));
        QCOMPARE(TextOf(page, "lblInputLabel1"), QStringLiteral("Principal Amount"));
        // The principal is reformatted with the model's currency sign and separators, and the rate
        // is shown with four decimals.
        QCOMPARE(TextOf(page, "lblInputValue1"), QStringLiteral("£10,000.00"));
        QCOMPARE(TextOf(page, "lblInputValue2"), QStringLiteral("6.5000"));
        QCOMPARE(TextOf(page, "lblInputValue4"), QStringLiteral(" "));
        QCOMPARE(TextOf(page, "lblResultLabel4"), QStringLiteral("Total Money Paid"));
        // The total paid is principal plus interest, 10000 + 1739.69 = 11739.69, matching the two
        // pie slices checked below.
        QCOMPARE(TextOf(page, "lblResultValue4"), QStringLiteral("£11,739.69"));
        QVERIFY(page.findText("lblResultValue1")->flags & Qt::AlignRight);
        // The inputs come first on the page.
        QVERIFY(page.findText("lblInputLabel4")->rect.top() <
                page.findText("lblResultLabel1")->rect.top());
        QCOMPARE(TextOf(page, "lblPreparedFor"), QStringLiteral("Prepared for:"));
        QCOMPARE(TextOf(page, "Client1"), QStringLiteral("Ann Lee"));

        // Shaded bands behind rows 1 and 3 of both tables, in the shade colour.
        const QColor shade = FromWinColor(DefaultSettings().ShadeColor);
        for (const QString& kind : {QStringLiteral("Input"), QStringLiteral("Result")}) {
            for (int k : {1, 3}) {
                const Primitive* band = BoxOf(page, QStringLiteral("shp%1%2").arg(kind).arg(k));
                QVERIFY(band);
                QCOMPARE(band->fill, shade);
                const Primitive* label =
                    page.findText(QStringLiteral("lbl%1Label%2").arg(kind).arg(k));
                QVERIFY(band->rect.contains(label->rect.center()));
                // Compares addresses in the page's item list: the band comes first, so it is drawn
                // beneath the label.
                QVERIFY(band < label); // behind the row's texts
            }
        }
        // Row 2 has no band, so shaded and plain rows alternate.
        QVERIFY(!BoxOf(page, "shpInput2"));
        // A page with a pie has no advice memo; the price range page is the reverse.
        QVERIFY(page.findAll("memAdvice").empty());

        const Primitive* chart = page.find("chtCalc");
        QVERIFY(chart && chart->chart);
        const auto& pie = *chart->chart;
        QCOMPARE(pie.kind, platform::chart::ChartKind::Pie);
        // The chart title repeats the Total Money Paid label and its value.
        QCOMPARE(pie.title, QStringList{QStringLiteral("Total Money Paid £11,739.69")});
        QCOMPARE(pie.points.size(), std::size_t(2));
        QCOMPARE(pie.points[0].label, QStringLiteral("Principal  "));
        QCOMPARE(pie.points[0].value, 10000.0); // whatever the currency sign
        QCOMPARE(pie.points[0].color, QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(pie.points[1].label, QStringLiteral("Interest"));
        QCOMPARE(pie.points[1].value, 1739.69);
        QCOMPARE(pie.points[1].color, QColor(0x80, 0x00, 0x80));
        // The mark format keeps a dollar sign even though this loan uses another currency.
        QCOMPARE(pie.markFormat, QStringLiteral("$###,###,###.00"));
        QCOMPARE(pie.depthPercent, 40.0);
        QCOMPARE(pie.rotation, 135.0);
        // The legend is on, the axes are off, and a gradient is used that ends in the colour
        // checked next.
        QVERIFY(pie.showLegend && !pie.showAxes && pie.gradient);
        QCOMPARE(pie.gradientEnd, QColor(0xFF, 0xFF, 0xB7));
        const Primitive* shadow = BoxOf(page, "shpChartShadow");
        QCOMPARE(shadow->fill, QColor(Qt::black));
        // The shadow reaches past the chart's right edge.
        QVERIFY(shadow->rect.right() > chart->rect.right());
        QVERIFY(shadow < chart); // drawn under the chart
    }

    void priceRangeHasTheAdviceInsteadOfAPie() {
        // Price range: a payment of 1500 at 6.9 over 72 gives the amount that can be borrowed.
        // That is the only result, so result rows 2 to 4 are blank.
        Exchange x(2, {"1500", "6.9", "72"});
        const Page page = x.page(2);
        QVERIFY(page.findAll("chtCalc").empty());
        QVERIFY(!BoxOf(page, "shpChartShadow"));
        // Only filled result rows get a band here: row 1 has one and row 3 does not.
        QVERIFY(!BoxOf(page, "shpResult3"));
        QVERIFY(BoxOf(page, "shpResult1"));
        QVERIFY(BoxOf(page, "shpAdvice"));
        QCOMPARE(TextOf(page, "lblResultValue1"), QStringLiteral("$88,229.96"));
        for (int k = 2; k <= 4; ++k) {
            QCOMPARE(TextOf(page, QStringLiteral("lblResultValue%1").arg(k)), QStringLiteral(" "));
        }
        QCOMPARE(TextOf(page, "lblInputLabel4"), QStringLiteral(" "));
        const QStringList texts = page.texts();
        // The advice is found by one phrase within it. If it is missing, QVERIFY2 prints every
        // page text joined with |.
        const QString advice = texts.filter(QStringLiteral("afford based on the above")).value(0);
        QVERIFY2(!advice.isEmpty(), qPrintable(texts.join('|')));
        QVERIFY(page.hasText(
            QStringLiteral("Instead, tell the lender the total amount you can afford to borrow.")));
        QCOMPARE(page.findText("memAdvice")->font, Arial(12, true));
        // The memo must sit below the last result row.
        QVERIFY(page.findText("memAdvice")->rect.top() >
                page.findText("lblResultValue4")->rect.top());
    }

    // Each row gives four inputs and the split of the pie, and each pair adds up to the chart
    // total. For example, row 5 is 12000 deposited (100 × 120) plus 4387.93 interest, which gives
    // 16387.93.
    void investmentPies_data() {
        QTest::addColumn<int>("calculator");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("chartTitle");
        QTest::addColumn<double>("investment");
        QTest::addColumn<double>("interest");
        QTest::newRow("4") << 4 << QStringList{"10000", "5", "18", "4"}
                           << "Future Value of a Lump Sum "
                           << "Total Value Of Investment $10,773.83" << 10000.0 << 773.83;
        QTest::newRow("5") << 5 << QStringList{"100", "6", "120", "12"}
                           << "Future Value of Regular Deposits "
                           << "Total Value Of Investment $16,387.93" << 12000.0 << 4387.93;
        // For calculators 6 and 7 the total is the first typed input (50000 and 10000), and the
        // two slices split it, e.g. 12480.06 + 37519.94 = 50000.
        QTest::newRow("6") << 6 << QStringList{"50000", "7", "240", "4"}
                           << "Lump Sum Required for Future Value"
                           << "Total Value Of Investment $50,000.00" << 12480.06 << 37519.94;
        QTest::newRow("7") << 7 << QStringList{"10000", "5", "60", "12"}
                           << "Regular Deposits Required for Future Value"
                           << "Total Value Of Investment $10,000.00" << 8820.0 << 1180.0;
    }
    void investmentPies() {
        QFETCH(int, calculator);
        QFETCH(QStringList, typed);
        QFETCH(QString, title);
        QFETCH(QString, chartTitle);
        QFETCH(double, investment);
        QFETCH(double, interest);
        // The Latin-1 copies live in this vector so the pointers passed to Exchange stay valid
        // while its constructor reads them.
        std::vector<QByteArray> bytes;
        for (const QString& t : typed) {
            bytes.push_back(t.toLatin1());
        }
        // Every row has exactly four inputs, so indices 0 to 3 are in range.
        Exchange x(calculator, {bytes[0].constData(), bytes[1].constData(), bytes[2].constData(),
                                bytes[3].constData()});
        const Page page = x.page(calculator);
        QCOMPARE(TextOf(page, "lblTitle"), title);
        QCOMPARE(TextOf(page, "lblHeading1"), QStringLiteral("Investment Information"));
        // Calculators 4 to 6 must leave result row 4 blank; calculator 7 is not checked on that
        // row.
        if (calculator != 7) {
            QCOMPARE(TextOf(page, "lblResultLabel4"), QStringLiteral(" "));
            QCOMPARE(TextOf(page, "lblResultValue4"), QStringLiteral(" "));
        }
        const auto& pie = *page.find("chtCalc")->chart;
        QCOMPARE(pie.title.value(0), chartTitle);
        QCOMPARE(pie.points[0].label, QStringLiteral("Investment  "));
        QCOMPARE(pie.points[0].value, investment);
        QCOMPARE(pie.points[1].label, QStringLiteral("Interest Earned"));
        QCOMPARE(pie.points[1].value, interest);
    }

    void remainingBalanceSplitsTheBorrowedAmount() {
        // Remaining balance: 100000 at 7.5 for 360 after 120. Equity and balance due together must
        // equal the borrowed amount shown in the title.
        Exchange x(3, {"100000", "7.5", "360", "120"});
        const Page page = x.page(3);
        const auto& pie = *page.find("chtCalc")->chart;
        QCOMPARE(pie.title.value(0), QStringLiteral("Total Amount Borrowed $100,000.00"));
        QCOMPARE(pie.points[0].label, QStringLiteral("Equity  "));
        QCOMPARE(pie.points[1].label, QStringLiteral("Balance Due"));
        QCOMPARE(pie.points[0].value + pie.points[1].value, 100000.0);
    }

    void aValueWithoutDigitsGivesASliceOfMinusOne() {
        Exchange x(4, {"10000", "5", "18", "4"});
        // Replaces the first $10,000.00 in the summary with a text that has no digits; 10 is the
        // length of that value.
        std::string sum = quenta::ReadWholeFile(x.folder() / "calcmgr.sum");
        sum.replace(sum.find("$10,000.00"), 10, "n/a");
        quenta::WriteFileAtomically(x.folder() / "calcmgr.sum", sum);
        const Page page = x.page(4);
        const auto& pie = *page.find("chtCalc")->chart;
        // NumberFromText returns -1 for that text, and the slice keeps that value instead of being
        // dropped.
        QCOMPARE(pie.points[0].value, -1.0);
        QCOMPARE(pie.points[0].label, QStringLiteral("Investment  ")); // the legend keeps it
    }

    void brokenExchangeFilesEndTheReport() {
        Exchange x(1, {"1000", "5", "12"});
        // Returns true only when constructing the form throws and the message names the given
        // file. A form built without an error counts as false.
        const auto refused = [&](const char* file) {
            try {
                TfrmCalcMgrRpt form(x.context(1));
            } catch (const std::exception& e) {
                return QString::fromUtf8(e.what()).contains(QString::fromLatin1(file));
            }
            return false;
        };
        // A summary that holds nothing but the title line counts as broken.
        quenta::WriteFileAtomically(x.folder() / "calcmgr.sum", "Calculate a Loan Payment \r\n");
        QVERIFY(refused("calcmgr.sum"));
        std::filesystem::remove(x.folder() / "calcmgr.sum");
        QVERIFY(refused("calcmgr.sum"));
        // Both files are missing at this point, and the error must name client.dat.
        std::filesystem::remove(x.folder() / "client.dat");
        QVERIFY(refused("client.dat"));
    }

    void rendersEachKindToPdf() {
        QTemporaryDir out;
        // A loan, a price range and a deposit calculator cover both the pie layout and the advice
        // layout.
        const struct {
            int calculator;
            std::initializer_list<const char*> typed;
        } kinds[] = {
            {1, {"1000", "5", "12"}}, {2, {"500", "5", "48"}}, {5, {"100", "6", "120", "12"}}};
        for (const auto& k : kinds) {
            Exchange x(k.calculator, k.typed);
            TfrmCalcMgrRpt form(x.context(k.calculator));
            const DisplayList list = form.Generate();
            // Every kind of calculator shares this list title.
            QCOMPARE(list.title, QStringLiteral("Tavix - CalcMgr Report"));
            const QString path = out.filePath(QStringLiteral("calc%1.pdf").arg(k.calculator));
            WritePdf(list, path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray pdf = file.readAll();
            QVERIFY(pdf.startsWith("%PDF"));
            // Counting /Type /Page followed by a newline leaves out the /Pages node, so the count
            // is the number of pages. 612 by 792 points is US Letter.
            QCOMPARE(pdf.count("/Type /Page\n"), 1);
            QVERIFY(pdf.contains("/MediaBox [0 0 612.000000 792.000000]"));
        }
    }

    void theExportShowsThePreviewAndReturnsWhenItCloses() {
        // Removes settings left by earlier runs, because a damaged settings file would raise a
        // message box and block the export.
        std::filesystem::remove(SettingsFilePath(quenta::DataFolder()));
        // The export reads the exchange folder under the real data folder, so the files are
        // written there and not into a temporary folder.
        const auto exchange = quenta::ExchangeFolderOf(quenta::DataFolder());
        quenta::CalculatorModel m(7, "$");
        m.show();
        for (const auto& [field, text] : {std::pair{1, "10000"}, {2, "5"}, {3, "60"}, {4, "12"}}) {
            m.editField(field, text);
            m.leaveField(field);
        }
        QVERIFY(m.calculate());
        // An empty ClientInfo is enough for the export to run.
        quenta::WriteClientFile(exchange, {});
        m.writeSummary(exchange);

        // The export takes the calculator number as a 32-bit argument.
        auto* report = ResolveExport<void(std::int32_t)>(TAVIXRPP_LIBRARY, "CalcManagerReport");
        // The calculator screen is modal; the preview it opens must still take input.
        QDialog screen;
        // Because this dialog is shown modal first, the preview opens while another modal window
        // is already up.
        screen.setModal(true);
        screen.show();
        bool previewTakesInput = false;
        QTimer watch;
        // Checks the active modal widget every 2 ms. The |= keeps the flag set once frmPreview has
        // been seen on top.
        connect(&watch, &QTimer::timeout, [&] {
            const QWidget* modal = QApplication::activeModalWidget();
            previewTakesInput |= modal && modal->objectName() == QStringLiteral("frmPreview");
        });
        watch.start(2);
        const ExportOutcome outcome = RunExportAndClose([&] { report(7); });
        QCOMPARE(outcome.caption, QStringLiteral("Tavix - CalcMgr Report - 1 page FINISHED"));
        // A successful run reports no messages.
        QVERIFY(outcome.messages.isEmpty());
        QVERIFY(previewTakesInput);

        std::filesystem::remove(exchange / "calcmgr.sum");
        // Without calcmgr.sum no preview opens, so the caption is empty and exactly one message
        // names the missing file.
        const ExportOutcome missing = RunExportAndClose([&] { report(7); });
        QVERIFY(missing.caption.isEmpty());
        QCOMPARE(missing.messages.size(), 1);
        QVERIFY(missing.messages[0].contains(QStringLiteral("calcmgr.sum")));
        // Empties the shared exchange folder so later tests and runs start without these files.
        quenta::ClearExchangeFolder(exchange);
    }
};

// QTEST_MAIN creates the QApplication that the QDialog and the preview need.
QTEST_MAIN(CalculatorReportTest)
#include "CalculatorReportTest.moc"
