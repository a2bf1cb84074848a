// The two sample reports of the report builder: fixed data in the settings as they stand.
#include "report-builder/SampleReports.h"
#include "core/plan/Clock.h"
#include "platform/report/PagePainter.h"
#include "report-common/ReportSettings.h"
#include "tests/report-harness/PageChecks.h"

#include <QtTest>

#include <QTemporaryDir>

using namespace quenta;
using namespace quenta::reports;
using namespace platform::report;

// Each slot builds one of the two sample forms, generates its display list and checks titles,
// texts, colours and chart data against fixed expected values.
class SampleReportsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Pins today to 31 December 2025 before every slot, so the prepared date, the year shown
        // and the choice of "this year / next year" blocks are the same on every run.
        SetTodaySource([] { return YearMonthDay{2025, 12, 31}; });
    }
    // Restores the normal date source so the pinned date does not leak past this slot.
    void cleanup() { ResetTodaySource(); }

    void landscapeSample() {
        ReportContext context;
        // The colour is stored with red in the low byte: 0x00FFFF gives red FF, green FF, blue 00,
        // which the band check below expects as QColor(255, 255, 0).
        context.settings.ShadeColor = 0x00FFFF; // yellow
        // Index 1 is the second left footer line; the LBottom2 check near the end depends on this.
        context.settings.LeftFooterOn[1] = 0;
        TfrmBlank01 form(context);
        const DisplayList list = form.Generate();
        QCOMPARE(list.title, QStringLiteral("Sample Landscape Report"));
        QCOMPARE(list.orientation, QPageLayout::Landscape);
        QCOMPARE(list.pageCount(), 1);
        const Page& page = list.pages[0];
        // December: this year and next year.
        QCOMPARE(form.year(), 2025);
        QCOMPARE(page.findText(QStringLiteral("LabelThisYear"))->text,
                 QStringLiteral("2025 Payments"));
        QCOMPARE(page.findText(QStringLiteral("LabelNextYear"))->text,
                 QStringLiteral("2026 Payments"));
        QCOMPARE(page.findText(QStringLiteral("LblDatePrepared"))->text,
                 QStringLiteral("Date Prepared:  12/31/2025"));
        for (const char* text : {"Prepared for:", "Mr. John Q. Public", "POBox 123",
                                 "465 Main Street", "Anytown, MA 01213 ", "Page 1",
                                 "Sample Landscape Report", "Strategy:  Annual Percentage Rate",
                                 "Pledge Money :  $100", "Creditor Name", "Jan", "Dec"}) {
            QVERIFY2(page.hasText(QString::fromLatin1(text)), text);
        }
        // Rows 1 and 3 of both blocks are shaded, 2 and 4 white.
        for (const QString& block : {QStringLiteral("ThisYear"), QStringLiteral("NextYear")}) {
            for (int row = 1; row <= 4; ++row) {
                const Primitive* band = page.find(block + QStringLiteral("Row%1").arg(row));
                QVERIFY(band);
                // Odd rows (1 and 3) must carry the shade colour from the settings; even rows stay
                // white.
                QCOMPARE(band->fill, row % 2 ? QColor(255, 255, 0) : QColor(Qt::white));
            }
        }
        // Next year's payments end where the debts are paid off; empty cells print nothing.
        const auto cells = [&](const QString& block, int row) {
            QStringList texts;
            // Missing cells add an empty string, so a gap between payments would show up as a
            // double space in the joined text.
            for (int m = 1; m <= 12; ++m) {
                const Primitive* p =
                    page.findText(block + QStringLiteral("Pmt%1_%2").arg(row).arg(m));
                texts << (p ? p->text : QString());
            }
            // Trimming drops the trailing separators of empty months, so row 1 reads as four
            // payments, January to April.
            return texts.join(QLatin1Char(' ')).trimmed();
        };
        QCOMPARE(page.findText(QStringLiteral("NextYearName1"))->text, QStringLiteral("Sears"));
        QCOMPARE(cells(QStringLiteral("NextYear"), 1), QStringLiteral("185 185 185 91"));
        // Once row 1 stops, its payment moves to row 2: 49 + 185 = 234 from May on, until a
        // partial 146 clears it in September.
        QCOMPARE(cells(QStringLiteral("NextYear"), 2),
                 QStringLiteral("49 49 49 143 234 234 234 234 146"));
        // The same rollover continues: 95 + 234 = 329 from October, after row 2 is paid off.
        QCOMPARE(cells(QStringLiteral("NextYear"), 3),
                 QStringLiteral("95 95 95 95 95 95 95 95 183 329 329 329"));
        // Row 4 of this year's block is paid at a flat 70 in all twelve months.
        QCOMPARE(cells(QStringLiteral("ThisYear"), 4),
                 QStringLiteral("70 70 70 70 70 70 70 70 70 70 70 70"));
        // The footer of the settings; line 2 on the left is switched off.
        QVERIFY(page.findText(QStringLiteral("LBottom1")));
        QVERIFY(!page.findText(QStringLiteral("LBottom2")));
        QCOMPARE(page.findText(QStringLiteral("Bottom0"))->text,
                 QStringLiteral("This report prepared by:"));
    }

    void portraitSample() {
        ReportContext context;
        // Same red-in-low-byte order: 0x0000FF is red, 0x00FF00 green and 0xFF0000 blue, matching
        // the chart colours checked below.
        context.settings.NormColor = 0x0000FF;
        context.settings.AccelColor = 0x00FF00;
        context.settings.WealthColor = 0xFF0000;
        // Both placeholders must be replaced: the first name becomes "John", and the monthly loss
        // is formatted with the pound sign from context.currency.
        context.personalMessage = "<client_first_name>, you lose <LOSS_PER_MONTH> a month.";
        context.currency = "\u00A3";
        TfrmBlank03 form(context);
        const DisplayList list = form.Generate();
        QCOMPARE(list.title, QStringLiteral("Sample Portrait Report"));
        QCOMPARE(list.orientation, QPageLayout::Portrait);
        QCOMPARE(list.pageCount(), 1);
        const Page& page = list.pages[0];
        QCOMPARE(page.findText(QStringLiteral("lblMessage"))->text,
                 QStringLiteral("John, you lose \u00A3351.91 a month."));
        // The fixed texts keep the dollar sign.
        for (const char* text :
             {"Sample Financial Profile", " Debt Management ", " $  Wealth Building  $ ",
              "Save $11,689 in interest charges.", "$400 each month.",
              "Have $381,269 if you invest this $400 every month",
              "and manage 10% annual return over the next 22 years.", "Normal Payoff Method",
              "Accelerated Payoff Method", "Date Prepared:  12/31/2025"}) {
            // Each fixed text must appear exactly as written, so a change to the currency setting
            // must not reach these.
            QVERIFY2(page.hasText(QString::fromUtf8(text)), text);
        }
        const Primitive* interest = page.find(QStringLiteral("ChartInterest"));
        QCOMPARE(interest->chart->title, QStringList{QStringLiteral("Interest Cost")});
        QCOMPARE(interest->chart->points.size(), std::size_t{2});
        // The first bar is the normal payoff method in NormColor; the second, checked next, is the
        // accelerated method in AccelColor.
        QCOMPARE(interest->chart->points[0].value, 15083.0);
        QCOMPARE(interest->chart->points[0].color, QColor(255, 0, 0));
        QCOMPARE(interest->chart->points[1].color, QColor(0, 255, 0));
        QCOMPARE(page.find(QStringLiteral("ChartLength"))->chart->points[1].value, 37.0);
        QCOMPARE(page.find(QStringLiteral("ChartInterestLegend1"))->fill, QColor(255, 0, 0));
        QCOMPARE(page.find(QStringLiteral("ChartLengthLegend2"))->fill, QColor(0, 255, 0));

        const auto& wealth = *page.find(QStringLiteral("ChartWealth"))->chart;
        // One point per year, 22 in all, matching "over the next 22 years"; the last value equals
        // the $381,269 in the text above.
        QCOMPARE(wealth.points.size(), std::size_t{22});
        QCOMPARE(wealth.points.front().label, QStringLiteral("1"));
        QCOMPARE(wealth.points.front().value, 5026.0);
        QCOMPARE(wealth.points.back().label, QStringLiteral("22"));
        QCOMPARE(wealth.points.back().value, 381269.0);
        for (const auto& point : wealth.points) {
            QCOMPARE(point.color, QColor(0, 0, 255));
        }
        // The axis leaves 10% of headroom above the largest point: 1.1 × 381269 = 419395.9.
        QCOMPARE(wealth.axisMax, 1.1 * 381269);
        QCOMPARE(wealth.leftAxisFormat, QStringLiteral("$#,###0.###"));
        QCOMPARE(wealth.bottomAxisTitle, QStringLiteral("Length in Years"));
        QVERIFY(!wealth.showLegend);
        // Four pictures; everything inside the half-inch margins.
        int pictures = 0;
        for (const Primitive& p : page.items) {
            // The bool adds 1 for each image item, so the later check counts every picture on the
            // page.
            pictures += p.kind == Primitive::Kind::Image;
            const QRectF inside(47, 47, 722, 962);
            // Both corners must lie in the rectangle from (47, 47) to (769, 1009); the item's name
            // is printed when one falls outside.
            QVERIFY2(inside.contains(p.rect.topLeft()) && inside.contains(p.rect.bottomRight()),
                     qPrintable(p.name));
        }
        QCOMPARE(pictures, 4);
    }

    void aLongMessageBreaksAndTheBodyStaysUnderItsTitle() {
        ReportContext context;
        // The message is 2000 units long, enough to spill onto a second page; the other settings
        // are left at their defaults.
        const QString message = testing::LongMessage(2000);
        context.personalMessage = message.toStdString();
        const DisplayList list = TfrmBlank03(context).Generate();
        QCOMPARE(list.pageCount(), 2);
        const Page& first = list.pages[0];
        QVERIFY(first.findText(QStringLiteral("lblTitle")));
        QVERIFY(first.find(QStringLiteral("ChartWealth")));
        // Joining every lblMessage piece across all pages must give back the whole message, so the
        // break neither loses nor repeats text.
        QCOMPARE(testing::JoinedTexts(list, QStringLiteral("lblMessage")), message);
        for (const Page& page : list.pages) {
            // Returns a description of anything drawn below the footer, and an empty string when
            // nothing is; a non-empty result is printed on failure.
            const QString below = testing::BelowTheFooter(page);
            QVERIFY2(below.isEmpty(), qPrintable(below));
        }
    }

    void bothRenderToPdf() {
        QTemporaryDir dir;
        // Pass 0 renders the landscape form to sample0.pdf and pass 1 the portrait form to
        // sample1.pdf, both with default contexts.
        for (int portrait = 0; portrait < 2; ++portrait) {
            const QString path = dir.filePath(QStringLiteral("sample%1.pdf").arg(portrait));
            if (portrait) {
                WritePdf(TfrmBlank03().Generate(), path);
            } else {
                WritePdf(TfrmBlank01().Generate(), path);
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Only the PDF header is checked here; the page content is covered by the other slots.
            QVERIFY(file.readAll().startsWith("%PDF"));
        }
    }
};

QTEST_MAIN(SampleReportsTest)
#include "SampleReportsTest.moc"
