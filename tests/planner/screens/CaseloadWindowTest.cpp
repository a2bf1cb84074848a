// The caseload window over a small folder: opened from the File menu, a damaged file in red,
// the filter, Enter opening a plan after the save question, the CSV export, the print dialog
// with a stand-in printer; keyboard and screen-reader checks.
#include "planner/screens/CaseloadWindow.h"
#include "core/caseload/CaseloadPrefs.h"
#include "core/plan/PlanState.h"
#include "planner/dialogs/CaseloadPrintDialog.h"
#include "planner/screens/CaseloadTableModel.h"
#include "tests/gui/AccessKeyCheck.h"
#include "tests/gui/AccessibleNames.h"
#include "tests/gui/KeyboardWalk.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Three plans of named clients and a damaged file.
QString MakeFolder(MainScreen& s) {
    // The folder is made under the MainScreen's own test environment; mkpath also creates any
    // missing parent folders.
    const QString folder = s.env.filePath(QStringLiteral("clients"));
    QDir().mkpath(folder);
    const char* clients[][2] = {{"Ann", "Baker"}, {"Bob", "Cole"}, {"Cy", "Diaz"}};
    // count starts at 2 and goes up once per client, so Ann Baker's plan has 2 creditors, Bob
    // Cole's 3 and Cy Diaz's 4; the Enter check relies on cole.qnta having 3.
    int count = 2;
    for (const auto& client : clients) {
        quenta::PlanRecord plan = PlanWithCreditors(count++);
        plan.setClient(1, client[0]);
        plan.setClient(3, client[1]);
        // Files are named after the lower-cased last name: Baker gives baker.qnta and Cole gives
        // cole.qnta, which is the path the Enter check compares against.
        WritePlan(folder + QLatin1Char('/') + QString::fromLatin1(client[1]).toLower() +
                      QStringLiteral(".qnta"),
                  plan);
    }
    // Text that is no plan makes the fourth row, the one counted as not computed; the QFile is
    // closed when it goes out of scope at return, before anything scans the folder.
    QFile bad(folder + QStringLiteral("/damaged.qnta"));
    bad.open(QIODevice::WriteOnly);
    bad.write("not a plan");
    return folder;
}

// The folder is queued as the answer to the file question before the menu fires, since triggering
// the action asks for it; a null result means no window was opened, and every caller checks that
// with QVERIFY.
CaseloadWindow* OpenFromMenu(MainScreen& s, const QString& folder) {
    s.dialogs->answerFile(folder);
    s.find<QAction>("menuCaseload")->trigger();
    auto* window = s.form().findChild<CaseloadWindow*>();
    if (window) {
        // Waiting for the scan here means row counts, the count label and colours are final when
        // callers read them.
        window->waitForScan();
    }
    return window;
}

// The stand-in for `tavixcli print`: writes a small file as the PDF.
const char* kFakePrinter = "printf '%%PDF-1.4 fake' > \"$5\"";

} // namespace

class CaseloadWindowTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheFolderFiltersAndOpensAPlanAfterTheSaveQuestion() {
        MainScreen s;
        const QString folder = MakeFolder(s);
        CaseloadWindow* w = OpenFromMenu(s, folder);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // Opening the window stores the chosen folder in the paths settings, so it can be read
        // back as the last caseload folder.
        QCOMPARE(quenta::LastCaseloadFolder(s.context.g.PathsIniName), folder.toStdString());
        auto* table = w->findChild<QTableView*>("tblPlans");
        auto& model = w->tableModel();
        // Three plans plus the damaged file give four rows, one of which could not be computed.
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(w->findChild<QLabel*>("lblCount")->text(),
                 QStringLiteral("4 plans (1 not computed)"));
        // Sorted by client: the damaged file (no client) first, in red with Open's reason.
        const QModelIndex damaged = model.index(0, 0);
        // Only a foreground colour that differs from an invalid QColor is checked, not the exact
        // red.
        QVERIFY(model.data(damaged, Qt::ForegroundRole).value<QBrush>().color() != QColor());
        QVERIFY(model.data(damaged, Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("is not a Quenta Pro plan file")));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Ann Baker"));

        // Typing cole leaves one row, Bob Cole's, and the count label switches to the x of y form
        // while still counting the damaged file in the total.
        TypeInto(w->findChild<QLineEdit*>("edtFilter"), QStringLiteral("cole"));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(w->findChild<QLabel*>("lblCount")->text(),
                 QStringLiteral("1 of 4 plans (1 not computed)"));

        // A changed plan on the main screen: Enter asks first (No), then opens the chosen one.
        s.dialogs->answerFile(WritePlan(s.env.filePath("current.qnta"), PlanWithCreditors(1)));
        s.form().OpenPlan();
        // The loaded plan is marked modified so that opening another plan has to ask about saving
        // it.
        quenta::MarkModified(s.context.g);
        // Earlier calls are cleared so that messageTexts holds only the save question raised by
        // Enter.
        s.dialogs->clearCalls();
        // No discards the changes and lets the open go ahead; the question names the current file,
        // current.qnta.
        s.dialogs->answerButton(platform::ButtonNo);
        table->setFocus();
        // With the filter on, row 0 is the only row left, Bob Cole's.
        table->setCurrentIndex(model.index(0, 0));
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(s.dialogs->messageTexts(),
                 QStringList{QStringLiteral("Save changes to current.qnta?")});
        // The main screen now holds cole.qnta, whose three creditors come from MakeFolder's
        // counter.
        QCOMPARE(QString::fromStdString(s.context.g.PlanFileName),
                 folder + QStringLiteral("/cole.qnta"));
        QCOMPARE(s.context.g.CreditorCount, 3);
        QVERIFY(s.dialogs->problems().isEmpty());

        // The menu raises the open window instead of asking again.
        s.find<QAction>("menuCaseload")->trigger();
        QCOMPARE(s.form().findChildren<CaseloadWindow*>().size(), 1);
    }

    void exportsTheRowsShownAsCsv() {
        MainScreen s;
        CaseloadWindow* w = OpenFromMenu(s, MakeFolder(s));
        QVERIFY(w);
        // The filter drops the damaged file, so the line count shows that only the visible rows
        // are exported.
        TypeInto(w->findChild<QLineEdit*>("edtFilter"), QStringLiteral("C"));
        const QString out = s.env.filePath("caseload.csv");
        s.dialogs->answerFile(out);
        // Export writes the rows left by the filter to the file answered just before.
        w->findChild<QPushButton*>("btnExport")->click();
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Lines are split on CRLF with empty parts skipped, so a trailing line ending adds no
        // entry.
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 3); // Cole, Diaz, and every plan's creditors are named C...
        QVERIFY(
            lines[0].startsWith(QStringLiteral("Client,File,Modified,Creditors,Total Balance")));
    }

    void printsTheSelectedPlansAndSummarises() {
        MainScreen s;
        CaseloadWindow* w = OpenFromMenu(s, MakeFolder(s));
        QVERIFY(w);
        // Every row is handed over, the damaged file included, so the dialog gets one plan it
        // cannot print.
        std::vector<quenta::CaseloadRow> plans;
        for (int r = 0; r < w->tableModel().rowCount(); ++r) {
            plans.push_back(w->tableModel().caseload().row(static_cast<std::size_t>(r)));
        }
        CaseloadPrintDialog::Settings settings;
        settings.command = {"/bin/sh", "-c", kFakePrinter, "sh"};
        // Reports land in a reports folder under this starting folder, which is where the listing
        // below looks.
        settings.initialFolder = s.env.path().toStdString();
        CaseloadPrintDialog dialog(plans, settings, w);
        dialog.show();
        // With the compare option on, each printable plan yields a compare PDF and a summary PDF:
        // three plans give six files.
        dialog.findChild<QCheckBox*>("chkCompare")->setChecked(true);
        dialog.findChild<QPushButton*>("btnPrint")->click();
        // Printing runs in the background; this polls for up to 20 seconds, then handles pending
        // events before the folder and the summary are read.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.running(), 20000);
        QCoreApplication::processEvents();
        const QStringList pdfs =
            QDir(s.env.filePath("reports")).entryList(QDir::Files | QDir::Hidden);
        // Names take the form Last_First-kind.pdf and are listed in name order.
        QCOMPARE(pdfs, (QStringList{"Baker_Ann-compare.pdf", "Baker_Ann-summary1.pdf",
                                    "Cole_Bob-compare.pdf", "Cole_Bob-summary1.pdf",
                                    "Diaz_Cy-compare.pdf", "Diaz_Cy-summary1.pdf"}));
        const QString summary = dialog.findChild<QPlainTextEdit*>("txtSummary")->toPlainText();
        QVERIFY2(summary.startsWith(QStringLiteral("6 PDF file(s) written, 0 failed.")),
                 qPrintable(summary));
        // The damaged file is reported as not printed without being counted among the failures.
        QVERIFY(summary.contains(QStringLiteral("Not printed: damaged.qnta")));
    }

    void keyboardAndScreenReader() {
        MainScreen s;
        CaseloadWindow* w = OpenFromMenu(s, MakeFolder(s));
        QVERIFY(w);
        // All rows are selected before the checks, so they run on the window in its selected
        // state.
        w->findChild<QTableView*>("tblPlans")->selectAll();
        QCOMPARE(TabWalkFaults(w), QStringList());
        QCOMPARE(ControlsWithoutAccessibleName(w), QStringList());
        QCOMPARE(AccessKeyFaults(w, false), QStringList());
        // The dialog is built with no plans and default settings, only to check its names and
        // access keys.
        CaseloadPrintDialog dialog({}, {}, w);
        dialog.show();
        QCOMPARE(ControlsWithoutAccessibleName(&dialog), QStringList());
        QCOMPARE(AccessKeyFaults(&dialog, false), QStringList());
        // Esc closes the dialog first; a second Esc then closes the caseload window itself.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(CaseloadWindowTest)
#include "CaseloadWindowTest.moc"
