/*
 * Tests creditor CSV import and export through the main screen's menu actions. Each case builds a
 * MainScreen fixture, writes any input file into its test folder, and queues the path with
 * answerFile before triggering the action, so the file chooser takes it. The import preview is a
 * modal driven by an OnNextModal callback that reads its summary or table and presses one of its
 * buttons. Results are read back from the creditor grid, the plan globals and the recorded
 * messages.
 */
#include "planner/main-screen/CreditorGrid.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using platform::DialogCall;

class CsvTransferTest : public QObject {
    Q_OBJECT

    static QString writeFile(MainScreen& s, const QString& name, const QByteArray& bytes) {
        const QString path = s.env.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Collects the name shown for each of the CreditorCount creditors, in grid order.
    static QStringList names(MainScreen& s) {
        QStringList out;
        auto* grid = s.find<CreditorGrid>("sgridCreditorInfo");
        for (int i = 0; i < s.context.g.CreditorCount; ++i) {
            out << grid->text(1, i);
        }
        return out;
    }
    // Opens the import with the file and presses one of the preview's buttons.
    static void importWith(MainScreen& s, const QString& path, const char* button,
                           QString* summary = nullptr, int* tableRows = nullptr) {
        // The file is queued before the trigger, so the import's file chooser gets it.
        s.dialogs->answerFile(path);
        // The summary and row count are read before the button is pressed, since pressing ends the
        // preview. Either pointer may be null to skip it.
        OnNextModal([=](QWidget* dialog) {
            if (summary) {
                *summary = dialog->findChild<QLabel*>("lblSummary")->text();
            }
            if (tableRows) {
                *tableRows = dialog->findChild<QTableWidget*>("tblRows")->rowCount();
            }
            dialog->findChild<QPushButton*>(button)->click();
        });
        s.find<QAction>("menuImportCreditors")->trigger();
    }

private slots:
    // Of the three rows, Bad has a zero balance and is refused. Visa's payment of 10 is the one
    // repaired, raised to 17.
    void previewThenAppendReplaceOrCancel() {
        MainScreen s;
        AddThroughDialog(s, {"Old", 5, 500, 50});
        const QString csv = writeFile(s, "in.csv",
                                      "Name,APR,Balance,Payment,Type\nVisa,18,1000,10,card\n"
                                      "Bad,5,0,20,card\nCar,6,9000,300,loan\n");
        QString summary;
        int rows = 0;
        // Cancel leaves the plan as it was, though the preview listed all 3 rows.
        importWith(s, csv, "btnCancel", &summary, &rows);
        QCOMPARE(names(s), QStringList({"Old"}));
        QCOMPARE(rows, 3);
        QCOMPARE(summary, QStringLiteral("Comma-separated, UTF-8, with a header row. 3 rows: 2 to "
                                         "import (1 repaired), 1 refused. The plan holds 1 "
                                         "creditor; it takes at most 30."));

        // Cleared so the check below shows that Append sets the flag itself.
        s.context.g.PlanModified = false;
        importWith(s, csv, "btnAppend");
        // Append keeps Old and adds the two accepted rows after it, giving a count of 3.
        QCOMPARE(names(s), QStringList({"Old", "Visa", "Car"}));
        QVERIFY(s.context.g.PlanModified);
        QCOMPARE(s.context.g.Creditors.CreditorPayment[1], 17.0); // raised to the minimum
        QCOMPARE(s.find<QLabel>("lblTotalCount")->text(), QStringLiteral("3"));

        // Replace drops Old and keeps only the file's accepted rows.
        importWith(s, csv, "btnReplace");
        QCOMPARE(names(s), QStringList({"Visa", "Car"}));
        // The row typed "loan" gives CreditorKind 2.
        QCOMPARE(s.context.g.Creditors.CreditorKind[1], 2);
        QVERIFY(s.find<QPushButton>("IndividualBtn")->isEnabled());
    }

    // The preview shows what the chosen mode does: on a plan of 16, a file of 40 rows adds 14
    // and refuses 26, while Replace takes 30; on a full plan only Replace is there to press.
    void thePreviewShowsTheOutcomeOfEachMode() {
        QByteArray csv("Name,APR,Balance,Payment\n");
        for (int i = 1; i <= 40; ++i) {
            // Names are zero-padded to two digits, Cred01 to Cred40, so the first and last can be
            // compared as text.
            csv += QStringLiteral("Cred%1,10,1000,50\n").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        }
        for (const int planRows : {16, 30}) {
            MainScreen s;
            s.dialogs->answerFile(
                WritePlan(s.env.filePath("plan.qnta"), PlanWithCreditors(planRows)));
            s.form().OpenPlan();
            s.dialogs->answerFile(writeFile(s, "forty.csv", csv));
            QStringList seen;
            OnNextModal([&](QWidget* dialog) {
                auto* summary = dialog->findChild<QLabel*>("lblSummary");
                auto* table = dialog->findChild<QTableWidget*>("tblRows");
                // Counts rows whose second column reads "Refused".
                const auto refused = [table] {
                    int n = 0;
                    for (int r = 0; r < table->rowCount(); ++r) {
                        n += table->item(r, 1)->text() == QLatin1String("Refused") ? 1 : 0;
                    }
                    return n;
                };
                auto* replace = dialog->findChild<QRadioButton*>("rbReplace");
                // Records whether Replace was preselected, the refused count, and the summary's
                // second sentence, for example "40 rows: 14 to import (0 repaired), 26 refused".
                seen << QString::number(replace->isChecked()) << QString::number(refused())
                     << summary->text().section(QStringLiteral(". "), 1, 1);
                replace->setChecked(true);
                // After Replace is chosen, the first 30 rows go in and 10 are refused, whatever
                // the plan held.
                seen << QString::number(refused())
                     << summary->text().section(QStringLiteral(". "), 1, 1);
                // Records whether Append can still be pressed.
                seen << QString::number(dialog->findChild<QPushButton*>("btnAppend")->isEnabled());
                dialog->findChild<QPushButton*>("btnReplace")->click();
            });
            s.find<QAction>("menuImportCreditors")->trigger();
            // On 16 rows Append shows: 30 - 16 = 14 fit and 40 - 14 = 26 are refused. On a full
            // plan Replace is preselected, so the first reading already shows the Replace outcome.
            const QString appendShown = planRows == 30 ? "1" : "0"; // nothing to add: Replace shown
            const QString appendRefused = planRows == 30 ? "10" : "26";
            const QString appendText = planRows == 30
                                           ? "40 rows: 30 to import (0 repaired), 10 refused"
                                           : "40 rows: 14 to import (0 repaired), 26 refused";
            // The last entry shows Append enabled only for the plan of 16.
            QCOMPARE(seen, QStringList({appendShown, appendRefused, appendText, "10",
                                        "40 rows: 30 to import (0 repaired), 10 refused",
                                        planRows == 30 ? "0" : "1"}));
            const QStringList imported = names(s);
            // Both runs press Replace, so both end with exactly Cred01 to Cred30.
            QCOMPARE(imported.size(), 30);
            QCOMPARE(imported.first(), QStringLiteral("Cred01"));
            QCOMPARE(imported.last(), QStringLiteral("Cred30"));
        }
    }

    void aFileThatIsNoTableIsRefusedAndChangesNothing() {
        MainScreen s;
        AddThroughDialog(s, {"Old", 5, 500, 50});
        // The quote opened before 100 is never closed.
        s.dialogs->answerFile(writeFile(s, "bad.csv", "A,5,\"100,20\n"));
        s.find<QAction>("menuImportCreditors")->trigger();
        const QStringList texts = s.dialogs->messageTexts();
        // One message names the file and the line of the quote fault, and the plan keeps its
        // single creditor.
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].startsWith("The file bad.csv cannot be imported."));
        QVERIFY(texts[0].contains("the quotes do not match near line 1"));
        QCOMPARE(names(s), QStringList({"Old"}));
    }

    void exportsWriteTheFileOrNameItOnFailure() {
        MainScreen s;
        auto* tools = s.find<QMenu>("menuTools");
        // The Tools menu sets its actions' enabled state when it is about to show, so the signal
        // is emitted by hand before each check.
        emit tools->aboutToShow();
        QVERIFY(!s.find<QAction>("menuExportCreditors")->isEnabled());
        AddThroughDialog(s, {"Visa", 18, 1000, 40});
        emit tools->aboutToShow();
        QVERIFY(s.find<QAction>("menuExportPayments")->isEnabled());
        const QString out = s.env.filePath("out.csv");
        s.dialogs->answerFile(out);
        s.find<QAction>("menuExportCreditors")->trigger();
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Lines end in CRLF, figures have two decimals, and the type is written as its name.
        QCOMPARE(f.readAll(), QByteArray("Name,APR,Balance,Payment,Type\r\n"
                                         "Visa,18.00,1000.00,40.00,Credit Card\r\n"));
        QCOMPARE(s.dialogs->messageTexts().last(),
                 QStringLiteral("The list of creditors was written to ") + out + ".");

        s.dialogs->answerFile(s.env.filePath("pay.csv"));
        s.find<QAction>("menuExportPayments")->trigger();
        QFile pay(s.env.filePath("pay.csv"));
        QVERIFY(pay.open(QIODevice::ReadOnly));
        QCOMPARE(pay.readLine(), QByteArray("Month,Visa,Total\r\n"));
        // The first month is Jun 2024, the screen's default start.
        QCOMPARE(pay.readLine(), QByteArray("Jun 2024,40.00,40.00\r\n"));

        // Cleared so only the failed export's message is counted.
        s.dialogs->clearCalls();
        // The folder does not exist, so the write fails. Exactly one Error message names the path.
        s.dialogs->answerFile(s.env.filePath("no-such-folder/x.csv"));
        s.find<QAction>("menuExportBalances")->trigger();
        const auto errors = s.dialogs->callsOf(DialogCall::Kind::Message);
        QCOMPARE(errors.size(), std::size_t(1));
        QCOMPARE(errors[0].messageKind, platform::MessageKind::Error);
        QVERIFY(errors[0].text.startsWith("The balance schedule could not be written to "));
        QVERIFY(errors[0].text.contains("no-such-folder/x.csv"));
    }
};

QTEST_MAIN(CsvTransferTest)
#include "CsvTransferTest.moc"
