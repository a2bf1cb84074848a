/*
 * Tests the creditor main screen: its start state, how the grid shows and changes creditors,
 * selection rules, strategy sorting, the settings combo boxes, and the hand-off to the debt
 * reduction and analysis hooks. Each case builds a MainScreen fixture and fills it either with
 * AddThroughDialog or by opening a plan file written with PlanWithCreditors. It checks grid text,
 * total labels, the Globals fields and counted beeps. Save, Save As and both analysis buttons are
 * checked together, enabled exactly when the plan holds creditors.
 */
#include "core/plan/Real6.h"
#include "planner/main-screen/CreditorGrid.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using platform::DialogCall;

class MainScreenTest : public QObject {
    Q_OBJECT

    static QStringList names(MainScreen& s) {
        QStringList out;
        auto* grid = s.find<CreditorGrid>("sgridCreditorInfo");
        for (int i = 0; i < s.context.g.CreditorCount; ++i) {
            out << grid->text(1, i);
        }
        return out;
    }
    // Writes a file of count creditors, queues its path for the file chooser, and opens it. The
    // tests' C1, C2 and so on come from here.
    static void loadPlan(MainScreen& s, int count) {
        const QString path = WritePlan(s.env.filePath("plan.qnta"), PlanWithCreditors(count));
        s.dialogs->answerFile(path);
        s.form().OpenPlan();
    }
    static void select(MainScreen& s, int row) {
        s.find<CreditorGrid>("sgridCreditorInfo")->setCurrentCell(row, 1);
    }
    // This and planButtonsDisabled are not each other's negation: a mix of enabled and disabled
    // controls fails both.
    static bool planButtonsEnabled(MainScreen& s) {
        return s.find<QAction>("menuSave")->isEnabled() &&
               s.find<QAction>("menuSaveAs")->isEnabled() &&
               s.find<QPushButton>("IndividualBtn")->isEnabled() &&
               s.find<QPushButton>("MultipleBtn")->isEnabled();
    }
    static bool planButtonsDisabled(MainScreen& s) {
        return !s.find<QAction>("menuSave")->isEnabled() &&
               !s.find<QAction>("menuSaveAs")->isEnabled() &&
               !s.find<QPushButton>("IndividualBtn")->isEnabled() &&
               !s.find<QPushButton>("MultipleBtn")->isEnabled();
    }
    static QString text(MainScreen& s, const char* label) { return s.find<QLabel>(label)->text(); }

private slots:
    void startState() {
        MainScreen s;
        QCOMPARE(s.form().windowTitle(), QStringLiteral("Quenta Pro - Main Screen"));
        QCOMPARE(s.form().centralWidget()->size(), QSize(632, 434));
        auto* years = s.find<QComboBox>("cboxStartYear");
        // The start year list runs from 1990 to 2029, and the default start is Jun 2024.
        QCOMPARE(years->itemText(0), QStringLiteral("1990"));
        QCOMPARE(years->itemText(years->count() - 1), QStringLiteral("2029"));
        QCOMPARE(years->currentText(), QStringLiteral("2024"));
        QCOMPARE(s.find<QComboBox>("cboxStartMonth")->currentText(), QStringLiteral("Jun"));
        QCOMPARE(s.find<QComboBox>("cboxStrategy")->currentText(),
                 QStringLiteral("Annual Percentage Rate"));
        QCOMPARE(s.find<QComboBox>("cboxStrategy")->count(), 7);
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$0"));
        QCOMPARE(s.find<QComboBox>("cboxPlan")->currentText(), QStringLiteral("Immediate"));
        QCOMPARE(text(s, "lblTotalCount"), QStringLiteral("0"));
        // Total labels carry a trailing space.
        QCOMPARE(text(s, "lblTotalBalance"), QStringLiteral("$0.00 "));
        // With no file, the file name panel and StatusFileText both hold two spaces.
        QCOMPARE(text(s, "pnlFileName"), QStringLiteral("  "));
        QCOMPARE(text(s, "pnlModified"), QString());
        QCOMPARE(s.context.g.StatusFileText, std::string("  "));
        QVERIFY(planButtonsDisabled(s));
        QVERIFY(s.dialogs->calls().empty());
    }

    void startYearListShowsSevenLines() {
        MainScreen s;
        s.form().show();
        auto* years = s.find<QComboBox>("cboxStartYear");
        years->showPopup();
        QAbstractItemView* list = years->view();
        // Seven rows is the aim; the range of 6 to 8 row heights allows for frames and rounding.
        const int rowHeight = list->sizeHintForRow(0);
        const int shown = list->viewport()->height();
        years->hidePopup();
        QVERIFY2(shown >= 6 * rowHeight && shown <= 8 * rowHeight,
                 qPrintable(QStringLiteral("%1 pixels, rows of %2").arg(shown).arg(rowHeight)));
    }

    void minimumPaymentColumnIsHidden() {
        MainScreen s;
        s.form().show();
        auto* grid = s.find<CreditorGrid>("sgridCreditorInfo");
        QVERIFY(grid->isColumnHidden(5));
        // Nothing of it at the grid's right edge, and it takes no row highlight.
        QCOMPARE(grid->columnAt(grid->viewport()->width() - 2), -1);
    }

    void addShowsTheRowAndTotals() {
        MainScreen s;
        // Fields are name, APR, balance, payment and an optional flag. The flag set on Car gives
        // CreditorKind 2 below.
        AddThroughDialog(s, {"Visa", 18, 1234.5, 40});
        AddThroughDialog(s, {"Car", 6.5, 10000, 300, true});
        auto* grid = s.find<CreditorGrid>("sgridCreditorInfo");
        // Column 0 holds the creditor's number, padded to two characters.
        QCOMPARE(grid->text(0, 1), QStringLiteral(" 2"));
        QCOMPARE(grid->text(1, 1), QStringLiteral("Car"));
        QCOMPARE(grid->text(2, 1), QStringLiteral("6.50"));
        // The balance is right-aligned: 18 spaces before the 8 characters of "1,234.50".
        QCOMPARE(grid->text(3, 0), QString::fromStdString(std::string(18, ' ') + "1,234.50"));
        // Column 5 is the hidden minimum payment.
        QCOMPARE(grid->text(5, 0).trimmed(), QStringLiteral("15.00"));
        QCOMPARE(grid->text(5, 1).trimmed(), QStringLiteral("300.00"));
        QCOMPARE(s.context.g.Creditors.CreditorKind[1], std::uint8_t{2});
        QCOMPARE(text(s, "lblTotalCount"), QStringLiteral("2"));
        // 1,234.50 + 10,000 = 11,234.50 and 40 + 300 = 340.
        QCOMPARE(text(s, "lblTotalBalance"), QStringLiteral("$11,234.50 "));
        QCOMPARE(text(s, "lblTotalPayment"), QStringLiteral("$340.00 "));
        // The selection moves to the row just added.
        QCOMPARE(s.form().selectedRow(), 1);
        QCOMPARE(text(s, "pnlModified"), QStringLiteral("Modified"));
        QVERIFY(planButtonsEnabled(s));
        // New rows go to the end whatever the strategy.
        AddThroughDialog(s, {"Aaa", 25, 100, 20});
        QCOMPARE(names(s), (QStringList{"Visa", "Car", "Aaa"}));
    }

    void editReplacesTheSelectedRow() {
        MainScreen s;
        loadPlan(s, 3);
        select(s, 1);
        QString seenName;
        OnNextModal([&](QWidget* d) {
            seenName = d->findChild<QLineEdit*>("EditName")->text();
            QCOMPARE(d->windowTitle(), QStringLiteral("Edit Creditor Information"));
            d->findChild<QLineEdit*>("EditPmt")->setText("75");
            d->findChild<QPushButton*>("btnOK")->click();
        });
        s.find<QPushButton>("btnEdit")->click();
        QCOMPARE(seenName, QStringLiteral("C2"));
        QCOMPARE(s.context.g.Creditors.CreditorPayment[1], 75.0);
        // Only C2's payment changed, to 75, giving a total of 275.
        QCOMPARE(text(s, "lblTotalPayment"), QStringLiteral("$275.00 "));
        QVERIFY(s.context.g.PlanModified);
    }

    void addRefusedAtThirty() {
        MainScreen s;
        loadPlan(s, 30);
        // Loading a plan leaves PlanModified false, so the check at the end shows the refused Add
        // changed nothing.
        s.find<QPushButton>("btnAdd")->click(); // no dialog may open
        QCOMPARE(s.dialogs->messageTexts(),
                 QStringList{"The maximum number of entries has already been reached.  You "
                             "can't enter any more."});
        QCOMPARE(s.beeps(), 1);
        QCOMPARE(s.context.g.CreditorCount, 30);
        QVERIFY(!s.context.g.PlanModified);
    }

    void deleteRows() {
        MainScreen s;
        loadPlan(s, 3);
        select(s, 2); // the last row: the selection moves up
        s.find<QPushButton>("btnDelete")->click();
        QCOMPARE(names(s), (QStringList{"C1", "C2"}));
        // Deleting the last of three rows moves the selection to row 1 and blanks the old row 2.
        QCOMPARE(s.form().selectedRow(), 1);
        QCOMPARE(s.find<CreditorGrid>("sgridCreditorInfo")->text(1, 2), QString());
        select(s, 0); // a row in the middle: the rows below move up
        s.find<QPushButton>("btnDelete")->click();
        QCOMPARE(names(s), QStringList{"C2"});
        // C2 moved up to row 0, and its balance moved with it.
        QCOMPARE(s.context.g.Creditors.CreditorBalance[0], 2000.0);
        QVERIFY(planButtonsEnabled(s));
        s.find<QPushButton>("btnDelete")->click(); // the only one
        QCOMPARE(s.context.g.CreditorCount, 0);
        QVERIFY(planButtonsDisabled(s));
        QCOMPARE(text(s, "lblTotalCount"), QStringLiteral("0"));
        QCOMPARE(text(s, "lblTotalBalance"), QStringLiteral("$0.00 "));
        QCOMPARE(text(s, "lblTotalPayment"), QStringLiteral("$0.00 "));
        // No beeps so far: each delete had a row to remove.
        QCOMPARE(s.beeps(), 0);
        s.find<QPushButton>("btnDelete")->click(); // nothing left: only a beep
        s.find<QPushButton>("btnEdit")->click();
        QCOMPARE(s.beeps(), 2);
    }

    void moveUpAndDown() {
        MainScreen s;
        loadPlan(s, 3);
        // C3 is given kind 2 so the test can see the kind move with its row.
        s.context.g.Creditors.CreditorKind[2] = 2;
        select(s, 0);
        s.find<QPushButton>("btnMoveUp")->click(); // first row: beep, but modified
        QCOMPARE(s.beeps(), 1);
        QVERIFY(s.context.g.PlanModified);
        // Saving clears the flag, so the next check shows that Move Down sets it again.
        s.form().SavePlan();
        QVERIFY(!s.context.g.PlanModified);
        select(s, 2);
        s.find<QPushButton>("btnMoveDn")->click(); // last row: beep, but modified
        QCOMPARE(s.beeps(), 2);
        QVERIFY(s.context.g.PlanModified);
        s.find<QPushButton>("btnMoveUp")->click();
        QCOMPARE(names(s), (QStringList{"C1", "C3", "C2"}));
        QCOMPARE(s.form().selectedRow(), 1);
        QCOMPARE(s.context.g.Creditors.CreditorKind[1], std::uint8_t{2}); // the kind moves along
        s.find<QPushButton>("btnMoveDn")->click();
        QCOMPARE(names(s), (QStringList{"C1", "C2", "C3"}));
        QCOMPARE(s.form().selectedRow(), 2);
        // Row numbers are rewritten after the moves: the third row reads 3.
        QCOMPARE(s.find<CreditorGrid>("sgridCreditorInfo")->text(0, 2), QStringLiteral(" 3"));
    }

    void selectionStaysOnUsedRows() {
        MainScreen s;
        auto* grid = s.find<CreditorGrid>("sgridCreditorInfo");
        const QRect row0 = grid->visualItemRect(grid->item(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row0.center());
        // Clicking an empty table beeps and the current row stays 0.
        QCOMPARE(s.beeps(), 1); // empty table: any click beeps
        QCOMPARE(grid->currentRow(), 0);
        loadPlan(s, 2);
        const QRect row5 = grid->visualItemRect(grid->item(5, 1));
        // Row 5 lies past the two creditors. The click beeps and the selection clamps to the last
        // used row, 1.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row5.center());
        QCOMPARE(s.beeps(), 2);
        QCOMPARE(grid->currentRow(), 1);
        const QRect row0again = grid->visualItemRect(grid->item(0, 1));
        // A click on a used row moves the selection without a beep.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row0again.center());
        QCOMPARE(s.beeps(), 2);
        QCOMPARE(grid->currentRow(), 0);
    }

    void startHereActsAsAdd() {
        MainScreen s;
        bool opened = false;
        OnNextModal([&](QWidget* d) {
            opened = d->windowTitle() == QStringLiteral("Add Creditor Information");
            d->findChild<QPushButton*>("btnCancel")->click();
        });
        QTest::mouseClick(s.find<QLabel>("lblStartHere"), Qt::LeftButton);
        QVERIFY(opened);
        QCOMPARE(s.context.g.CreditorCount, 0);
        QVERIFY(s.context.g.PlanModified); // Add marks the plan before the dialog opens
    }

    void strategiesAndSort() {
        MainScreen s;
        loadPlan(s, 3); // APRs 10, 11, 12: the file's order is lowest APR first
        auto* strategy = s.find<QComboBox>("cboxStrategy");
        strategy->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the
        // signal is emitted by hand. Index 2 is Custom.
        emit strategy->activated(2); // Custom keeps the order
        QCOMPARE(names(s), (QStringList{"C1", "C2", "C3"}));
        QCOMPARE(strategy->toolTip(),
                 QStringLiteral("Entries not sorted.  You determine the order"));
        QVERIFY(s.context.g.PlanModified);
        s.find<QPushButton>("btnSort")->click();
        QCOMPARE(names(s), (QStringList{"C1", "C2", "C3"}));
        strategy->setCurrentIndex(0);
        emit strategy->activated(0);
        // Index 0 sorts by APR, highest first: C3 (12), C2, C1 (10).
        QCOMPARE(names(s), (QStringList{"C3", "C2", "C1"}));
        QCOMPARE(strategy->toolTip(), QStringLiteral("Entries sorted by annual percentage rate"));
        // After the sort, numbering restarts from the top row.
        QCOMPARE(s.find<CreditorGrid>("sgridCreditorInfo")->text(0, 0), QStringLiteral(" 1"));
        s.form().SavePlan();
        s.find<QPushButton>("btnSort")->click(); // sorting alone does not modify the plan
        QVERIFY(!s.context.g.PlanModified);
    }

    void settingsMarkModified() {
        MainScreen s;
        auto* month = s.find<QComboBox>("cboxStartMonth");
        // Index 8 gives StartMonth 9, so months count from 1.
        month->setCurrentIndex(8);
        emit month->activated(8);
        QCOMPARE(s.context.g.StartMonth, 9);
        auto* year = s.find<QComboBox>("cboxStartYear");
        // Index 3 counts from 1990, giving 1993.
        year->setCurrentIndex(3);
        emit year->activated(3);
        QCOMPARE(s.context.g.StartYear, 1993);
        auto* plan = s.find<QComboBox>("cboxPlan");
        plan->setCurrentIndex(1);
        emit plan->activated(1);
        QCOMPARE(s.context.g.RepayPlan, std::uint8_t{1});
        QCOMPARE(plan->toolTip(), QStringLiteral("Pledge Money use deferred by one month"));
        QCOMPARE(text(s, "pnlModified"), QStringLiteral("Modified"));
    }

    void debtReductionHandsBackPledgeAndStrategy() {
        MainScreen s;
        loadPlan(s, 3);
        int calls = 0;
        // Stands in for the debt reduction screen. What it writes into the PlanRecord comes back
        // to the main screen.
        s.form().hooks().debtReduction = [&](quenta::PlanRecord& plan) {
            ++calls;
            plan.setPledge(quenta::DoubleToReal6(1500));
            plan.setStrategy(4); // highest balance first
        };
        s.find<QPushButton>("MultipleBtn")->click();
        QCOMPARE(calls, 1);
        // The pledge button shows whole dollars, $1,500.
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$1,500"));
        QCOMPARE(s.context.g.PledgeMoney, 1500.0);
        QCOMPARE(s.find<QComboBox>("cboxStrategy")->currentIndex(), 4);
        // Strategy 4 re-sorts the grid as soon as it comes back.
        QCOMPARE(names(s), (QStringList{"C3", "C2", "C1"}));
        QCOMPARE(text(s, "pnlModified"), QStringLiteral("Modified"));
    }

    void debtAnalysisGetsTheRowSelectedBeforeTheSort() {
        MainScreen s;
        loadPlan(s, 3);
        // C1, in row 0, is selected before the button sorts the plan.
        select(s, 0);
        int row = 0;
        std::string first;
        s.form().hooks().debtAnalysis = [&](int r, quenta::PlanRecord& plan) {
            row = r;
            first = plan.name(0);
        };
        s.find<QPushButton>("IndividualBtn")->click();
        // For that selection, the hook receives 1 as its row, while the plan it gets already lists
        // C3 first.
        QCOMPARE(row, 1);
        QCOMPARE(first, std::string("C3")); // the plan it gets is sorted
        // The analysis alone does not mark the plan.
        QVERIFY(!s.context.g.PlanModified);
        // A hook that sets ClientInfoChanged makes the screen mark the plan modified after it
        // returns.
        s.form().hooks().debtAnalysis = [&](int, quenta::PlanRecord&) {
            s.context.g.ClientInfoChanged = true;
        };
        s.find<QPushButton>("IndividualBtn")->click();
        QVERIFY(s.context.g.PlanModified);
    }
};

QTEST_MAIN(MainScreenTest)
#include "MainScreenTest.moc"
