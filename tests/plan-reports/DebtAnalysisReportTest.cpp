// The debt analysis report: its page from analysis.sum and client.dat, its errors, one PDF.
#include "plan-reports/DebtAnalysisReport.h"
#include "core/analysis/AnalysisModel.h"
#include "core/files/AppPaths.h"
#include "core/files/ClientFile.h"
#include "core/files/ExchangeText.h"
#include "core/plan/Real6.h"
#include "platform/report/PagePainter.h"
#include "report-common/ReportSettings.h"
#include "tests/plan-reports/support/ExchangeFixture.h"
#include "tests/report-harness/ExportHarness.h"

#include <QtTest>

#include <QTemporaryDir>

using namespace quenta::reports;
using namespace platform::report;
using namespace quenta::testing;

namespace {

// Currency sign for the pound-sign row and the AmountAfterCurrencySign checks. It is a std::string
// so it can be joined to the other sentence parts with +.
const std::string kPound = "\xC2\xA3";

// analysis.sum and client.dat of a card with this payment and Plus Amount, written by the
// screen's model.
struct Exchange {
    // Builds a one-card plan with balance 5000, APR 18 and minimum 15. The pay ratio is the
    // payment divided by that balance, so a payment of 150 gives 0.03. The model is activated,
    // then given the Plus Amount, and only then writes analysis.sum into the fixture folder, so
    // the summary carries the Plus Amount.
    Exchange(double payment, std::int32_t plus, const std::string& currency = "$",
             const std::string& firstClientLine = "Ann Smith") {
        quenta::PlanRecord plan;
        plan.setCount(1);
        plan.setName(0, "Visa");
        plan.setApr(0, quenta::DoubleToReal6(18));
        plan.setBalance(0, quenta::DoubleToReal6(5000));
        plan.setPayment(0, quenta::DoubleToReal6(payment));
        plan.setMinPayment(0, quenta::DoubleToReal6(15));
        plan.setPayRatio(0, quenta::DoubleToReal6(payment / 5000));
        plan.setKind(0, 1);
        // The currency passed here is the one the pound-sign row varies. The page is built from
        // the fixture's context, so the model's setting can reach it only through the files
        // written below.
        quenta::AnalysisModel model(plan, 1, currency, "");
        model.activate();
        model.changePlusAmount(plus);
        model.writeSummary(folder());
        // client.dat gets four lines. The first is the name shown after "Prepared for:", which is
        // why noPreparedForWithAnEmptyFirstClientLine passes an empty one.
        fixture.write("client.dat", {firstClientLine, "1 Main St", "Springfield", ""});
    }
    std::filesystem::path folder() const { return fixture.path(); }
    // Generates the report from the given context and returns a copy of its first page. at(0)
    // throws if Generate produced no pages, so an empty list fails the test instead of reading
    // past the end.
    Page page(const ReportContext& context) const {
        TfrmDebtAnalysisRpt form(context);
        return form.Generate().pages.at(0);
    }
    // Uses the fixture's own context. Tests that need changed settings call the other overload
    // with an edited copy.
    Page page() const { return page(fixture.context()); }
    ExchangeFixture fixture;
};

} // namespace

class DebtAnalysisReportTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the payment, the Plus Amount, the currency and the expected amounts. Box 2 is
    // the Plus Amount and box 3 is the payment. Box 4 is their sum: 150 + 5 = 155, and 1250 + 1000
    // = 2250.
    void explanationsNameThePlusAmountAndThePayment_data() {
        QTest::addColumn<double>("payment");
        QTest::addColumn<int>("plus");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("box2");
        QTest::addColumn<QString>("box3");
        QTest::addColumn<QString>("box4");
        QTest::newRow("5 and $150") << 150.0 << 5 << "$"
                                    << "$5"
                                    << "$150"
                                    << "$155";
        QTest::newRow("1000 and $1,250") << 1250.0 << 1000 << "$"
                                         << "$1,000"
                                         << "$1,250"
                                         << "$2,250";
        // A payment of 150.75 still shows as $150 in box 3 and $155 in box 4. The figures are cut
        // to whole dollars, not rounded to 151.
        QTest::newRow("150.75 cut to $150") << 150.75 << 5 << "$"
                                            << "$5"
                                            << "$150"
                                            << "$155";
        // The sentences of boxes 2 and 4 keep the dollar sign; box 3 repeats line 5.
        QTest::newRow("pound sign") << 1250.0 << 1000 << QString::fromStdString(kPound) << "$1,000"
                                    << QString::fromStdString(kPound + "1,250") << "$2,250";
    }
    // Box 1 names no amount, so its sentence is the same in every row. Box 4 is also checked for
    // word wrapping and its font.
    void explanationsNameThePlusAmountAndThePayment() {
        QFETCH(double, payment);
        QFETCH(int, plus);
        QFETCH(QString, currency);
        QFETCH(QString, box2);
        QFETCH(QString, box3);
        QFETCH(QString, box4);
        // The currency column is turned back into std::string for Exchange. The model writes it
        // into analysis.sum before the page is generated.
        const Exchange exchange(payment, plus, currency.toStdString());
        const Page page = exchange.page();
        QCOMPARE(TextOf(page, "lblExplanation1"),
                 QStringLiteral("These figures are a result of sending only the payment due "
                                "from each monthly statement."));
        QCOMPARE(TextOf(page, "lblExplanation2"),
                 "These figures are a result of adding " + box2 +
                     " extra to the payment due from each monthly statement.");
        QCOMPARE(TextOf(page, "lblExplanation3"),
                 "These figures are a result of keeping the monthly payment constant at " + box3 +
                     ".");
        QCOMPARE(TextOf(page, "lblExplanation4"),
                 "These figures are a result of keeping the monthly payment constant at " + box4 +
                     ".");
        QVERIFY(page.findText("lblExplanation4")->flags & Qt::TextWordWrap);
        QCOMPARE(page.findText("lblExplanation4")->font, Arial(9, false, true));
    }

    // The title carries the card name "Visa" set on the plan. Each text Line i must equal line i -
    // 1 of analysis.sum, so Line1 is lines[0].
    void blocksShowTheThirtyLinesBesideTheirLabels() {
        const Exchange exchange(150, 5);
        const std::vector<std::string> lines =
            quenta::ReadExchangeFile(exchange.folder() / "analysis.sum");
        const Page page = exchange.page();
        QCOMPARE(TextOf(page, "lblTitle"), QStringLiteral("Debt Analysis Report - Visa"));
        QCOMPARE(page.findText("lblTitle")->font, Arial(14, true));
        for (int i = 1; i <= 30; ++i) {
            QCOMPARE(TextOf(page, QStringLiteral("Line%1").arg(i)),
                     QString::fromStdString(lines[static_cast<std::size_t>(i - 1)]));
        }
        for (int heading : {1, 8, 13, 19, 25}) {
            QCOMPARE(page.findText(QStringLiteral("Line%1").arg(heading))->font,
                     Arial(11, true, false, true));
        }
        // The right-hand blocks stand level with those to their left.
        QCOMPARE(page.findText("Line13")->rect.top(), page.findText("Line8")->rect.top());
        // Line13 starts right of where Line8 ends, so the two side-by-side blocks cannot overlap.
        QVERIFY(page.findText("Line13")->rect.left() > page.findText("Line8")->rect.right());
        QCOMPARE(page.findText("Line25")->rect.top(), page.findText("Line19")->rect.top());
        // The lower row of blocks starts below the first explanation text, so the explanations sit
        // between the upper and lower blocks.
        QVERIFY(page.findText("Line19")->rect.top() >
                page.findText("lblExplanation1")->rect.bottom());
        // Labels are named after the line they stand beside, so lblLabel3 labels Line3 and
        // lblLabel30 labels Line30.
        QCOMPARE(TextOf(page, "lblLabel3"), QStringLiteral("Annual Percentage Rate"));
        QCOMPARE(TextOf(page, "lblLabel12"), QStringLiteral("Average Payment"));
        QCOMPARE(TextOf(page, "lblLabel30"), QStringLiteral("Time Saved"));
        // Both texts appear because Exchange writes "Ann Smith" as the first line of client.dat.
        QVERIFY(page.hasText("Prepared for:"));
        QVERIFY(page.hasText("Ann Smith"));
    }

    void elevenShadedRowsAndBoldSavings() {
        const Exchange exchange(150, 5);
        const Page page = exchange.page();
        // Shaded rows, by the line of the value they lie behind.
        const std::vector<int> shaded = {2, 4, 6, 9, 11, 14, 16, 20, 22, 26, 28};
        // Box k must be light green and must contain the centre of the value it lies behind, which
        // is shaded[k - 1]. For example, shpShade5 lies behind Line11 and shpShade11 behind
        // Line28.
        for (int k = 1; k <= 11; ++k) {
            const Primitive* box = page.find(QStringLiteral("shpShade%1").arg(k));
            QVERIFY(box);
            QCOMPARE(box->fill, FromWinColor(kLightGreen));
            const QRectF value =
                page.findText(QStringLiteral("Line%1").arg(shaded[static_cast<std::size_t>(k - 1)]))
                    ->rect;
            // The box number is the failure message, so a misplaced box names itself.
            QVERIFY2(box->rect.contains(value.center()), qPrintable(QString::number(k)));
        }
        // There are exactly eleven shade boxes; no twelfth one exists.
        QVERIFY(!page.find("shpShade12"));
        // A copy of the context with ShadeColor set to light gray gives a gray shpShade7. The fill
        // follows the settings, not a fixed colour.
        ReportContext gray = exchange.fixture.context();
        gray.settings.ShadeColor = kLightGray;
        QCOMPARE(exchange.page(gray).find("shpShade7")->fill, FromWinColor(kLightGray));
        // Lines without a label are skipped as headings. Only the "Money Saved" and "Time Saved"
        // labels are bold, and so are their values, while every other pair stays regular.
        for (int line = 2; line <= 30; ++line) {
            const Primitive* label = page.findText(QStringLiteral("lblLabel%1").arg(line));
            if (!label) {
                continue; // a heading
            }
            const bool saving = label->text == "Money Saved" || label->text == "Time Saved";
            QCOMPARE(label->font.bold, saving);
            QCOMPARE(page.findText(QStringLiteral("Line%1").arg(line))->font.bold, saving);
        }
    }

    // An empty first client line removes "Prepared for:". The later client lines, such as "1 Main
    // St", still print.
    void noPreparedForWithAnEmptyFirstClientLine() {
        const Exchange exchange(150, 5, "$", "");
        const Page page = exchange.page();
        QVERIFY(!page.hasText("Prepared for:"));
        QVERIFY(page.hasText("1 Main St"));
    }

    // A 29-line analysis.sum already makes the constructor throw std::runtime_error, before
    // Generate is called, so the report needs all 30 lines.
    void missingOrShortFilesEndTheReport() {
        const Exchange exchange(150, 5);
        const auto sum = exchange.folder() / "analysis.sum";
        std::vector<std::string> lines = quenta::ReadExchangeFile(sum);
        // resize(29) drops the thirtieth line and keeps the rest as the model wrote them.
        lines.resize(29);
        quenta::WriteExchangeFile(sum, lines);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 TfrmDebtAnalysisRpt(exchange.fixture.context()));
        // With the file gone, the error must also name analysis.sum so the user knows which file
        // failed.
        std::filesystem::remove(sum);
        try {
            TfrmDebtAnalysisRpt form(exchange.fixture.context());
            QFAIL("no error for a missing analysis.sum");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("analysis.sum"), e.what());
        }
    }

    // Reads the amount after the currency sign with commas dropped: "$1,000" gives 1000, and a
    // sign of several bytes works as well. A text with no sign gives 0.
    void amountsAfterTheLastCurrencySign() {
        QCOMPARE(AmountAfterCurrencySign("Statement Payment Plus $1,000"), 1000);
        QCOMPARE(AmountAfterCurrencySign("Statement Payment Plus " + kPound + "9,999"), 9999);
        QCOMPARE(AmountAfterCurrencySign("$150"), 150);
        QCOMPARE(AmountAfterCurrencySign("Statement Payment Plus"), 0);
    }

    // The export reads the exchange folder under DataFolder, so both files are copied there.
    // overwrite_existing replaces files already present.
    void theExportPreviewsAndReportsAShortFile() {
        const Exchange exchange(150, 5);
        const auto folder = quenta::ExchangeFolderOf(quenta::DataFolder());
        std::filesystem::create_directories(folder);
        for (const char* name : {"analysis.sum", "client.dat"}) {
            std::filesystem::copy_file(exchange.folder() / name, folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // Looks up the library's DebtAnalysisReport export as a function with no arguments.
        // RunExportAndClose runs it and records the caption and messages it shows.
        auto* report = ResolveExport<void()>(TAVIXRPP_LIBRARY, "DebtAnalysisReport");
        const ExportOutcome shown = RunExportAndClose([&] { report(); });
        // A successful run shows a preview whose caption gives the page count, and shows no
        // message.
        QCOMPARE(shown.caption, QStringLiteral("Debt Analysis Report - 1 page FINISHED"));
        QVERIFY(shown.messages.isEmpty());

        // An analysis.sum of a single line gives no preview and exactly one message, which names
        // the file.
        quenta::WriteExchangeFile(folder / "analysis.sum", {"Individual Debt Summary"});
        const ExportOutcome refused = RunExportAndClose([&] { report(); });
        QVERIFY(refused.caption.isEmpty());
        QCOMPARE(refused.messages.size(), 1);
        QVERIFY2(refused.messages[0].contains("analysis.sum"), qPrintable(refused.messages[0]));
        // Removes the copied folder so other tests that use DataFolder do not find these files.
        std::filesystem::remove_all(folder);
    }

    // Writes the generated list to a PDF in a temporary folder. The file must start with the PDF
    // header and hold one page of 612 by 792 points, the US Letter portrait size.
    void rendersToPdf() {
        const Exchange exchange(150, 5);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("analysis.pdf"));
        TfrmDebtAnalysisRpt form(exchange.fixture.context());
        WritePdf(form.Generate(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // The newline right after "/Page" keeps "/Type /Pages" from matching, so only page objects
        // are counted.
        QCOMPARE(pdf.count("/Type /Page\n"), 1);
        QVERIFY(pdf.contains("/MediaBox [0 0 612.000000 792.000000]"));
    }
};

QTEST_MAIN(DebtAnalysisReportTest)
#include "DebtAnalysisReportTest.moc"
