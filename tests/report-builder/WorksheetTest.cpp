// The blank client worksheet and the export PrintWorkSheet.
#include "report-builder/Worksheet.h"
#include "core/files/AppPaths.h"
#include "core/files/FileIo.h"
#include "platform/report/PagePainter.h"
#include "report-common/ReportSettings.h"

#include <QtTest>

#include <QLibrary>
#include <QTemporaryDir>
#include <QToolButton>

using namespace quenta::reports;
using namespace platform::report;

// Checks the blank client worksheet's layout, its independence from the settings file, its PDF
// output, and the exported PrintWorkSheet entry point.
class WorksheetTest : public QObject {
    Q_OBJECT
private slots:
    void onePageWithThirtyNumberedRows() {
        TfrmWorkSheet form;
        const DisplayList list = form.Generate();
        QCOMPARE(list.title, QString());
        QCOMPARE(list.pageCount(), 1);
        const Page& page = list.pages[0];
        const QStringList texts = page.texts();
        for (const char* caption :
             {"Client Worksheet", " Date", " Title", " First Name", " M.I.", " Last Name", " Phone",
              " Fax", "Start Month", "Repayment Plan", "Immediate", "Deferred", "Pledge Money",
              "Creditor Name", "APR", "Starting Balance", "Monthly Payment", "Loan"}) {
            // Each caption must occur exactly once, while " Address" is expected three times.
            QCOMPARE(texts.count(QString::fromLatin1(caption)), 1);
        }
        QCOMPARE(texts.count(QStringLiteral(" Address")), 3);
        for (int m = 1; m <= 12; ++m) {
            // Month labels carry bare numbers without a leading space, so they never match the "
            // %1" row-number texts counted below.
            QVERIFY(page.findText(QStringLiteral("lblMonth%1").arg(m))->text == QString::number(m));
        }
        // Four boxes per row carry the row number; each row has a Y and an N box.
        for (int row = 1; row <= 30; ++row) {
            // Exactly four texts per row carry " n", and the absence of " 31" proves there are
            // exactly 30 rows.
            QCOMPARE(texts.count(QStringLiteral(" %1").arg(row)), 4);
        }
        QVERIFY(!texts.contains(QStringLiteral(" 31")));
        QCOMPARE(texts.count(QStringLiteral("Y")), 30);
        QCOMPARE(texts.count(QStringLiteral("N")), 30);
        QCOMPARE(page.findText(QStringLiteral("lblName1"))->font.pointSize, 5.0);
        QCOMPARE(page.findText(QStringLiteral("lblTitle"))->font, Arial(12, true));
        // Everything lies within the half-inch margins of a Letter page.
        for (const Primitive& p : page.items) {
            // Here the whole rectangle must lie inside the margins, not just its corners.
            QVERIFY2(QRectF(47, 47, 722, 962).contains(p.rect), qPrintable(p.name));
        }
        // No footer: the worksheet takes no report settings.
        QVERIFY(page.findAll(QStringLiteral("Bottom0")).empty());
        QVERIFY(!form.report().pageFooter);
    }

    void printsTheSamePageWhateverTheSettings() {
        TfrmWorkSheet before;
        const QStringList plain = before.Generate().pages[0].texts();
        const auto folder = quenta::DataFolder();
        // Overwrites the settings file with junk; the worksheet must print the same texts as
        // before.
        quenta::WriteFileAtomically(SettingsFilePath(folder), "damaged");
        TfrmWorkSheet after;
        QCOMPARE(after.Generate().pages[0].texts(), plain);
        // The file still holds "damaged" afterwards, so building the worksheet neither rewrote nor
        // repaired it.
        QCOMPARE(quenta::ReadWholeFile(SettingsFilePath(folder)), std::string("damaged"));
        std::filesystem::remove(SettingsFilePath(folder));
    }

    void rendersToPdf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("worksheet.pdf"));
        TfrmWorkSheet form;
        WritePdf(form.Generate(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // The trailing newline keeps "/Type /Pages" from matching, so the count is the number of
        // page objects.
        QCOMPARE(pdf.count("/Type /Page\n"), 1);
    }

    void theExportShowsThePreviewAndReturnsWhenItCloses() {
        QLibrary library(QStringLiteral(TAVIXPRO_LIBRARY));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        // The export takes no arguments and returns nothing; the test stops early if the library
        // fails to load or the symbol is missing.
        auto printWorkSheet = reinterpret_cast<void (*)()>(library.resolve("PrintWorkSheet"));
        QVERIFY(printWorkSheet);
        QString caption;
        // Stays -1 unless the timer found the finished preview, so the final check also fails when
        // the preview never appeared.
        int openWhileSecondCall = -1;
        QTimer poll;
        // The timer keeps firing while printWorkSheet blocks, because the preview runs its own
        // event loop.
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QStringLiteral("frmPreview") && w->isVisible() &&
                    w->windowTitle().endsWith(QStringLiteral("FINISHED"))) {
                    caption = w->windowTitle();
                    // Stopped before the nested call so the handler cannot run again while the
                    // preview is still open.
                    poll.stop();
                    // A second call while the preview is open returns at once.
                    printWorkSheet();
                    openWhileSecondCall = 0;
                    for (QWidget* other : QApplication::topLevelWidgets()) {
                        if (other->objectName() == QStringLiteral("frmPreview") &&
                            other->isVisible()) {
                            ++openWhileSecondCall;
                        }
                    }
                    // Clicking exit closes the preview, which lets the outer printWorkSheet call
                    // return and the checks below run.
                    w->findChild<QToolButton*>(QStringLiteral("sbExit"))->click();
                }
            }
        });
        poll.start(5);
        printWorkSheet();
        // The caption is read only once the preview reports a single finished page.
        QCOMPARE(caption, QStringLiteral(" - 1 page FINISHED"));
        QCOMPARE(openWhileSecondCall, 1);
    }
};

QTEST_MAIN(WorksheetTest)
#include "WorksheetTest.moc"
