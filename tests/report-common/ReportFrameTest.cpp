// What every report shares: the page footer from the settings and the client block.
#include "core/files/ExchangeText.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportExport.h"
#include "report-common/ReportFiles.h"

#include <QTemporaryDir>

#include <QtTest>

using namespace quenta::reports;
using namespace platform::report;

namespace {

// Built by DefaultReportSettings on a throwaway ReportGlobals, so each test starts from the
// defaults and changes only the fields it checks.
ReportSettings Defaults() {
    ReportGlobals g;
    DefaultReportSettings(g);
    return g.Settings;
}

// One page of a report that has nothing but the standard page footer.
Page FooterPage(const ReportSettings& settings) {
    // Margins of 48 on every side. With the footer rule 720 wide, the printable width runs from x
    // = 48 to 48 + 720 = 768.
    Report report;
    report.page.margins = QMarginsF(48, 48, 48, 48);
    Band& footer = AddPageFooterBand(report);
    ApplyPageFooter(footer, settings);
    // Only the first generated page is returned.
    return report.generate().pages.at(0);
}

} // namespace

class ReportFrameTest : public QObject {
    Q_OBJECT
private slots:
    // The rows cover all four combinations of the two flags. The third row shows that the text
    // flag alone prints nothing, because the caption appears only together with the line.
    void bottomLine_data() {
        QTest::addColumn<int>("lineOn");
        QTest::addColumn<int>("textOn");
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("text");
        QTest::newRow("line and text") << 1 << 1 << true << true;
        QTest::newRow("line without text") << 1 << 0 << true << false;
        QTest::newRow("no line, text flag on") << 0 << 1 << false << false;
        QTest::newRow("nothing") << 0 << 0 << false << false;
    }
    void bottomLine() {
        QFETCH(int, lineOn);
        QFETCH(int, textOn);
        QFETCH(bool, line);
        QFETCH(bool, text);
        ReportSettings s = Defaults();
        s.BottomLineOn = static_cast<std::uint8_t>(lineOn);
        s.BottomTextOn = static_cast<std::uint8_t>(textOn);
        const Page page = FooterPage(s);
        bool hasLine = false;
        // The rule and the caption share the element name Bottom0, so every primitive with that
        // name is scanned for one of kind Line.
        for (const Primitive* p : page.findAll(QStringLiteral("Bottom0"))) {
            hasLine = hasLine || p->kind == Primitive::Kind::Line;
        }
        QCOMPARE(hasLine, line);
        // findText returns a text primitive of that name, or null when there is none; the check
        // compares only whether one exists.
        const Primitive* caption = page.findText(QStringLiteral("Bottom0"));
        QCOMPARE(caption != nullptr, text);
        if (caption) {
            // The default caption text, set in 7-point italic.
            QCOMPARE(caption->text, QStringLiteral("This report prepared by:"));
            QVERIFY(caption->font.italic);
            QCOMPARE(caption->font.pointSize, 7.0);
            // The line runs along the lower edge of the text, across the page.
            const Primitive* rule = page.findAll(QStringLiteral("Bottom0")).back();
            // The rule's top meets the caption's bottom, and its width of 720 spans the page
            // between the 48-point margins.
            QCOMPARE(rule->rect.top(), caption->rect.bottom());
            QCOMPARE(rule->rect.width(), 720.0);
        }
    }

    void footerLinesFollowTheirFlags() {
        ReportSettings s = Defaults();
        s.LeftFooterOn = {1, 0, 1, 1};
        s.RightFooterOn = {0, 1, 1, 1};
        s.LeftFooterText[3] = "Left four";
        s.RightFooterText[2] = "Right three";
        const Page page = FooterPage(s);
        QCOMPARE(page.findText(QStringLiteral("LBottom1"))->text, QStringLiteral("Quenta Pro"));
        QVERIFY(!page.findText(QStringLiteral("LBottom2")));
        QVERIFY(page.findText(QStringLiteral("LBottom3")));
        QCOMPARE(page.findText(QStringLiteral("LBottom4"))->text, QStringLiteral("Left four"));
        QVERIFY(!page.findText(QStringLiteral("RBottom1")));
        QVERIFY(page.findText(QStringLiteral("RBottom2"))->text.startsWith("Email: "));
        const Primitive* right3 = page.findText(QStringLiteral("RBottom3"));
        QCOMPARE(right3->text, QStringLiteral("Right three"));
        QVERIFY(right3->flags & Qt::AlignRight);
        // A right-aligned line ends at the right margin: 48 + 720 = 768.
        QCOMPARE(right3->rect.right(), 48.0 + 720.0);
        QVERIFY(!page.findText(QStringLiteral("RBottom4"))); // on, but empty
        // Lines keep their rows whatever is switched off.
        QCOMPARE(page.findText(QStringLiteral("LBottom4"))->rect.top() -
                     page.findText(QStringLiteral("LBottom3"))->rect.top(),
                 page.findText(QStringLiteral("RBottom3"))->rect.top() -
                     page.findText(QStringLiteral("RBottom2"))->rect.top());
    }

    void clientBlockHidesPreparedForWithoutAFirstLine() {
        Report report;
        // A 90-point page header holds both the client block at the origin and the date box at x =
        // 400. The expected lists show the block's texts first and the date last.
        Band& header = report.createBand(BandType::PageHeader, QStringLiteral("header"), 90);
        AddClientBlock(header, QPointF(0, 0));
        AddDatePrepared(header, QRectF(400, 0, 300, 14));
        report.pageHeader = &header;
        // Each call refills the same band and regenerates the whole report, so the three cases
        // below share one layout.
        auto texts = [&](const std::vector<std::string>& lines) {
            FillClientBlock(header, lines, "Date Prepared:  7/4/2025", 700);
            return report.generate().pages.at(0).texts();
        };
        // With a first line present, the block prints the Prepared for: label above all four
        // lines.
        QCOMPARE(texts({"Mr. John Q. Public", "POBox 123", "465 Main Street", "Anytown"}),
                 (QStringList{"Prepared for:", "Mr. John Q. Public", "POBox 123", "465 Main Street",
                              "Anytown", "Date Prepared:  7/4/2025"}));
        // An empty first line drops both the label and that line, and a fifth line is ignored.
        // Only the three remaining lines and the date print.
        QCOMPARE(
            texts({"", "POBox 123", "465 Main Street", "Anytown", "extra"}),
            (QStringList{"POBox 123", "465 Main Street", "Anytown", "Date Prepared:  7/4/2025"}));
        // Three lines are too few, and the call throws std::runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, texts({"a", "b", "c"}));
    }

    void exchangeFilesAreFoundInAnyLetterCase() {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        // The file is written in upper case and asked for in mixed case, so the lookup has to
        // ignore letter case.
        quenta::WriteExchangeFile(folder / "JANPMT.TXT", {"1,234", "***"});
        QCOMPARE(ReadReportFile(folder, "janPmt.txt"), (std::vector<std::string>{"1,234", "***"}));
        try {
            // A missing file raises runtime_error, and its message names the file as it was
            // requested.
            ReadReportFile(folder, "Year01.TXT");
            QFAIL("a missing file was read");
        } catch (const std::runtime_error& e) {
            QVERIFY(std::string(e.what()).find("Year01.TXT") != std::string::npos);
        }
        quenta::WriteExchangeFile(folder / "client.dat", {"Mr. John Public", "", ""});
        // A client file of three lines is rejected, while one of four empty lines is accepted and
        // yields four entries.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ReadClientLines(folder));
        quenta::WriteExchangeFile(folder / "client.dat", {"", "", "", ""});
        QCOMPARE(ReadClientLines(folder).size(), std::size_t(4));
    }

    void anErrorEndsTheExportWithAMessage() {
        QList<QPair<ReportMessageKind, QString>> messages;
        // The handler collects messages instead of showing them; the lambda holds a reference to
        // the local list.
        SetReportMessageHandler([&](ReportMessageKind kind, const QString& text) {
            messages << qMakePair(kind, text);
        });
        bool ran = false;
        // RunExport catches what the body throws, so the exception never leaves the test.
        RunExport([&] {
            ran = true;
            throw std::system_error(ENOENT, std::generic_category(), "/data/tavixdat/client.dat");
        });
        // The handler is cleared before the list goes out of scope, so no later message can reach
        // the dangling reference.
        SetReportMessageHandler({});
        QVERIFY(ran);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].first, ReportMessageKind::Error);
        // The message is a fixed heading, a blank line, then what() of the system_error: the path
        // followed by the standard text for ENOENT.
        QCOMPARE(messages[0].second,
                 QStringLiteral("The report could not be printed.\n\n"
                                "/data/tavixdat/client.dat: No such file or directory"));
    }
};

QTEST_MAIN(ReportFrameTest)
#include "ReportFrameTest.moc"
