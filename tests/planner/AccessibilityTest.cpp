/*
 * Checks the planner's windows for screen-reader and keyboard use. Each slot builds a MainScreen
 * or single windows on its planner context. It gathers fault strings from the gui test helpers
 * into one list and fails once with all of them joined. Modal windows are reached by arming
 * OnNextModal before the action that opens them, so the check runs while the modal is shown and
 * then closes it. Slots that check figures, charts or options open the reference plan first so
 * those have content. The keyboard checks make the window active before sending keys.
 */
#include "core/files/CreditorImport.h"
#include "planner/dialogs/AboutBox.h"
#include "planner/dialogs/ClientInfoDialog.h"
#include "planner/dialogs/CreditorDialog.h"
#include "planner/dialogs/CsvImportDialog.h"
#include "planner/dialogs/InterestRateDialog.h"
#include "planner/dialogs/LargePaymentQuestion.h"
#include "planner/dialogs/WholeNumberDialog.h"
#include "planner/screens/CalculatorScreen.h"
#include "planner/screens/CompareStrategiesScreen.h"
#include "planner/screens/DebtAnalysisScreen.h"
#include "planner/screens/DebtReductionScreen.h"
#include "platform/chart/ChartWidget.h"
#include "tests/gui/AccessKeyCheck.h"
#include "tests/gui/AccessibleNames.h"
#include "tests/gui/KeyboardWalk.h"
#include "tests/gui/ModalDialogs.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

// Every screen and dialog of the planner as a screen reader sees it: each control has a
// name, and each entry field is named by the label in front of it.
class AccessibilityTest : public QObject {
    Q_OBJECT

    struct Window {
        // Put before each reported control so the failure message tells which window it came from.
        QString name;
        // Not owned: it points at a window that lives in the calling slot for the whole check.
        QWidget* widget;
    };

    // Gathers every window's unnamed controls and fails only once at the end, so one run reports
    // all windows instead of stopping at the first. For example, two unnamed fields in the about
    // box give the entry "about box: a, b".
    static void checkAllNamed(const QList<Window>& windows) {
        QStringList problems;
        for (const Window& w : windows) {
            const QStringList unnamed = ControlsWithoutAccessibleName(w.widget);
            if (!unnamed.isEmpty()) {
                problems << w.name + QStringLiteral(": ") + unnamed.join(", ");
            }
        }
        // Entries are joined with "; " so each window's problems stay apart in the single failure
        // message.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    // What a screen-reader or keyboard user misses in a shown window: unnamed controls,
    // figures not heard, buttons Tab does not reach and controls that keep the focus.
    static QStringList faultsOf(const QString& name, QWidget* window) {
        QStringList faults;
        for (const QString& f : ControlsWithoutAccessibleName(window)) {
            faults << name + QStringLiteral(": unnamed ") + f;
        }
        for (const QString& f : FiguresNotHeard(window)) {
            faults << name + QStringLiteral(": not heard ") + f;
        }
        // Tab-walk faults get only the window name in front, unlike the two lists above, so their
        // text carries its own description.
        for (const QString& f : TabWalkFaults(window)) {
            faults << name + QStringLiteral(": ") + f;
        }
        return faults;
    }

    // Checks the next modal window that `open` shows, then closes it.
    static QStringList faultsOfModal(const QString& name, const std::function<void()>& open) {
        QStringList faults;
        bool seen = false;
        // Armed before open() runs, since the check must happen while the modal is on screen;
        // closing it ends the modal so open() can return.
        OnNextModal([&](QWidget* modal) {
            seen = true;
            faults = faultsOf(name, modal);
            modal->close();
        });
        open();
        // The callback never ran if open() showed nothing, and "never opened" keeps a missing
        // dialog from passing as a window with no faults.
        if (!seen) {
            faults << name + QStringLiteral(": never opened");
        }
        return faults;
    }

    // The main screen with a reference plan open and a client with figures in the address.
    static void openReferencePlan(MainScreen& s) {
        // Answered ahead of time so the file prompt inside OpenPlan gets this path without a real
        // dialog.
        s.dialogs->answerFile(QStringLiteral(QUENTA_TEST_DATA "/reference/sample10.qnta"));
        s.form().OpenPlan();
        // Address lines holding digits are set after OpenPlan, so the figures-heard check also
        // covers numbers in the client's address.
        s.context.g.Client.ClientLine2 = "12 Main Street";
        s.context.g.Client.ClientLine3 = "Springfield 12345";
        // Shown last, so the figure and Tab checks see the loaded plan and the address.
        s.form().show();
    }

private slots:
    // Only names are checked here, so each window is built but none is shown.
    void everyControlHasAName() {
        MainScreen s;
        TLargePayment largePayment;
        TSetInterest interest(s.context);
        TDlgClientInfo clientInfo(s.context.g);
        TAboutBox about;
        // Same caption and prompt as the whole-number window opened through AskInteger in the slot
        // below.
        TGetIntDlg whole(QStringLiteral("Plus Amount"), QStringLiteral("Enter a number"), 4, 5);
        checkAllNamed({{"main screen", &s.form()},
                       {"creditor dialog", s.form().creditorDialog()},
                       {"large payment", &largePayment},
                       {"interest rate", &interest},
                       {"client information", &clientInfo},
                       {"about box", &about},
                       {"whole number", &whole}});
    }

    void everyControlOfTheWorkScreensHasAName() {
        MainScreen s;
        // A three-creditor plan is opened on the main form, and the work screens are built from a
        // separate copy of the same record.
        s.dialogs->answerFile(WritePlan(s.env.filePath("plan.qnta"), PlanWithCreditors(3)));
        s.form().OpenPlan();
        const quenta::PlanRecord plan = PlanWithCreditors(3);
        TFrmNewTavixIt reduction(plan, s.context.g, {});
        TWhatif analysis(plan, 1, s.context.g, {});
        CompareStrategiesScreen compare(s.context.g, {});
        // One data row after the header, appended from position 0; the same result is passed as
        // both rows arguments of the preview.
        const quenta::CreditorImport rows = quenta::ReadCreditorImport(
            "Name,APR,Balance,Payment\nVisa,19.9,1200,40\n", 0, quenta::ImportMode::Append);
        CsvImportDialog import(QStringLiteral("creditors.csv"), rows, rows, 0);
        checkAllNamed({{"debt reduction", &reduction},
                       {"debt analysis", &analysis},
                       {"compare strategies", &compare},
                       {"import preview", &import}});
        // Each calculator shows its own captions on the same fields.
        for (int calculator = 1; calculator <= 7; ++calculator) {
            // Calculator numbers 1 to 7 are each built and checked alone, so a failure names its
            // number.
            TCalcMgrForm form(s.context.g, calculator, {});
            checkAllNamed({{QStringLiteral("calculator %1").arg(calculator), &form}});
        }
    }

    // Every figure on every window is heard, every control is named, Tab reaches every
    // button and leaves every control.
    void everyFigureIsHeardAndEveryButtonReached() {
        MainScreen s;
        openReferencePlan(s);
        QStringList faults = faultsOf(QStringLiteral("main screen"), &s.form());
        faults << faultsOfModal(QStringLiteral("creditor dialog"),
                                [&] { s.find<QPushButton>("btnEdit")->click(); });
        faults << faultsOfModal(QStringLiteral("large payment"), [&] {
            // Raised by calling the creditor dialog's check directly with sample figures, and
            // caught as the next modal.
            s.form().creditorDialog()->VerifyLargePayment(QStringLiteral("Visa"), 500, 100, 18);
        });
        faults << faultsOfModal(QStringLiteral("client information"),
                                [&] { s.find<QAction>("menuClientInfo")->trigger(); });
        faults << faultsOfModal(QStringLiteral("interest rate"),
                                [&] { s.find<QAction>("menuSetInterest")->trigger(); });
        faults << faultsOfModal(QStringLiteral("about box"),
                                [&] { s.find<QAction>("menuAbout")->trigger(); });
        // AskInteger writes into value, so it needs a variable; 250 is what it starts from.
        faults << faultsOfModal(QStringLiteral("whole number"), [] {
            int value = 250;
            AskInteger(QStringLiteral("Plus Amount"), QStringLiteral("Enter a number"), 4, value);
        });

        // A copy of the loaded plan, so every work screen below starts from the same record.
        const quenta::PlanRecord plan = s.context.g.PlanBuffer;
        TFrmNewTavixIt reduction(plan, s.context.g, {});
        reduction.show();
        // FormActivate is called after show(), as every slot here does for this screen before
        // checking it.
        reduction.FormActivate();
        faults << faultsOf(QStringLiteral("debt reduction"), &reduction);
        // Each window is hidden after its check, so only one work window is up while the next is
        // walked.
        reduction.hide();

        TWhatif analysis(plan, 1, s.context.g, {});
        analysis.show();
        // The analysis model fills in over time; the slot waits up to 20 seconds for it to
        // complete so there are figures to hear, and fails if it never does.
        QVERIFY(QTest::qWaitFor([&] { return analysis.model().complete(); }, 20000));
        faults << faultsOf(QStringLiteral("debt analysis"), &analysis);
        analysis.hide();

        CompareStrategiesScreen compare(s.context.g, {});
        compare.show();
        faults << faultsOf(QStringLiteral("compare strategies"), &compare);
        compare.hide();

        // Two data rows, so the preview table has more than one row to walk.
        const quenta::CreditorImport rows = quenta::ReadCreditorImport(
            "Name,APR,Balance,Payment\nVisa,19.9,1200,40\nCar,6.5,8000,250\n", 0,
            quenta::ImportMode::Append);
        CsvImportDialog import(QStringLiteral("creditors.csv"), rows, rows, 0);
        import.show();
        faults << faultsOf(QStringLiteral("import preview"), &import);
        import.hide();

        // Calculator 1 is filled and calculated, so its result figures are on screen when it is
        // checked.
        TCalcMgrForm calculator(s.context.g, 1, {});
        calculator.show();
        const char* const inputs[] = {"10000", "6.5", "60"};
        for (int n = 1; n <= 3; ++n) {
            auto* field = calculator.findChild<QLineEdit*>(QStringLiteral("EditInput%1").arg(n));
            // Each field gets focus before typing; EditInput1 to EditInput3 take 10000, 6.5 and 60
            // in that order.
            field->setFocus();
            TypeInto(field, QString::fromLatin1(inputs[n - 1]));
        }
        calculator.findChild<QPushButton*>("btnCalculate")->click();
        faults << faultsOf(QStringLiteral("calculator"), &calculator);
        // Faults from every window fail together, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // Each button and option of the two plan screens has an access key; no window uses one
    // twice.
    void accessKeysAreThereAndUnique() {
        MainScreen s;
        openReferencePlan(s);
        const quenta::PlanRecord plan = s.context.g.PlanBuffer;
        TFrmNewTavixIt reduction(plan, s.context.g, {});
        reduction.show();
        reduction.FormActivate();
        QStringList faults;
        // The two plan screens are checked with true, the compare and import windows below with
        // false.
        for (const QString& f : AccessKeyFaults(&reduction, true)) {
            faults << QStringLiteral("debt reduction: ") + f;
        }
        // An option's key chooses it, as a click would; Alt+A asks for the other pledge.
        QApplication::setActiveWindow(&reduction);
        // Alt key clicks reach the window's access keys only while it is active, so activation is
        // waited for before sending them.
        QVERIFY(QTest::qWaitForWindowActive(&reduction));
        // Queued before Alt+A, since asking for the other pledge prompts for an amount, and 150 is
        // that amount.
        s.dialogs->answerText(QStringLiteral("150"));
        QTest::keyClick(&reduction, Qt::Key_A, Qt::AltModifier);
        // QTRY_VERIFY waits, since the option may change after the key event returns.
        QTRY_VERIFY(reduction.findChild<QRadioButton*>("RButton2")->isChecked());
        // Alt+U returns to the first option, showing each key chooses its own option instead of
        // toggling.
        QTest::keyClick(&reduction, Qt::Key_U, Qt::AltModifier);
        QTRY_VERIFY(reduction.findChild<QRadioButton*>("RButton1")->isChecked());
        reduction.hide();

        TWhatif analysis(plan, 1, s.context.g, {});
        analysis.show();
        for (const QString& f : AccessKeyFaults(&analysis, true)) {
            faults << QStringLiteral("debt analysis: ") + f;
        }
        CompareStrategiesScreen compare(s.context.g, {});
        const quenta::CreditorImport rows = quenta::ReadCreditorImport(
            "Name,APR,Balance,Payment\nVisa,19.9,1200,40\n", 0, quenta::ImportMode::Append);
        CsvImportDialog import(QStringLiteral("creditors.csv"), rows, rows, 0);
        // Both windows are checked without show(), and their faults share one prefix.
        for (const QString& f :
             AccessKeyFaults(&compare, false) + AccessKeyFaults(&import, false)) {
            faults << QStringLiteral("compare or import: ") + f;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Recalculate is done with once it has run: the keyboard stays on the pledge option in use,
    // not on "Go Back", where the next Space would close the screen.
    void recalculateKeepsTheFocusOnTheOption() {
        MainScreen s;
        openReferencePlan(s);
        TFrmNewTavixIt reduction(s.context.g.PlanBuffer, s.context.g, {});
        reduction.show();
        reduction.FormActivate();
        QApplication::setActiveWindow(&reduction);
        QVERIFY(QTest::qWaitForWindowActive(&reduction));
        s.dialogs->answerText(QStringLiteral("150"));
        // The other pledge is taken first, with 150 as its answered amount, so RButton2 is the
        // option in use when Recalculate runs.
        reduction.findChild<QPushButton*>("AltPledgeBtn")->click();
        auto* recalculate = reduction.findChild<QPushButton*>("btnPledgeCalc");
        recalculate->setFocus();
        // Space on the focused button triggers it as a keyboard user would; the button is then
        // disabled, so focus has to move, and it must land on RButton2.
        QTest::keyClick(recalculate, Qt::Key_Space);
        QVERIFY(!recalculate->isEnabled());
        QCOMPARE(QApplication::focusWidget(), reduction.findChild<QRadioButton*>("RButton2"));
    }

    // What colour, bold type, an edit box inside a list or a chart show is said too.
    void spokenBesideWhatIsSeen() {
        MainScreen s;
        openReferencePlan(s);
        CompareStrategiesScreen compare(s.context.g, {});
        auto* table = compare.findChild<QTableWidget*>("tblStrategies");
        // Column 0 is skipped. In every other column, exactly one cell is bold, and only that
        // cell's spoken text ends in ", best". For example, three rows with the second bold need
        // texts like "x", "y, best", "z".
        for (int column = 1; column < table->columnCount(); ++column) {
            int best = 0;
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString spoken =
                    table->item(row, column)->data(Qt::AccessibleTextRole).toString();
                const bool bold = table->item(row, column)->font().bold();
                QCOMPARE(spoken.endsWith(QLatin1String(", best")), bold);
                best += bold ? 1 : 0;
            }
            QCOMPARE(best, 1);
        }
        auto* curves = compare.findChild<platform::chart::ChartWidget*>();
        QVERIFY(curves->accessibleDescription().contains(QLatin1String("Normal payoff: $")));

        TFrmNewTavixIt reduction(s.context.g.PlanBuffer, s.context.g, {});
        reduction.show();
        reduction.FormActivate();
        const auto* bars = reduction.findChild<platform::chart::ChartWidget*>("Chart1");
        QStringList values;
        // Each bar value is rounded to a whole number, so 1234.6 becomes "1235", and that text
        // must appear in the chart's description.
        for (const auto& p : bars->chartData().points) {
            values << QString::number(p.value, 'f', 0);
        }
        for (const QString& v : values) {
            QVERIFY2(bars->accessibleDescription().contains(v),
                     qPrintable(bars->accessibleDescription()));
        }
        // The panel and the interest label are named by their payoff method, so a figure is heard
        // together with the method it belongs to.
        QCOMPARE(reduction.findChild<QWidget*>("MP_Panel")->accessibleName(),
                 QStringLiteral("Normal Payoff Method"));
        QCOMPARE(reduction.findChild<QLabel*>("FPP_InterestPaid")->accessibleDescription(),
                 QStringLiteral("Accelerated Payoff Method, Total Interest"));

        // After the switch to the pound sign, the button's spoken name must follow its new text,
        // which starts with U+00A3.
        s.find<QAction>("menuPoundSign")->trigger();
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->accessibleName(),
                 QStringLiteral("Pledge Money ") + s.find<QPushButton>("btnPledgeMoney")->text());
        QVERIFY(s.find<QPushButton>("btnPledgeMoney")->text().startsWith(QChar(0xA3)));

        // The edit field inside the title combo box must carry the name too.
        TDlgClientInfo client(s.context.g);
        QCOMPARE(client.findChild<QComboBox*>("ComboBoxClientTitle")->lineEdit()->accessibleName(),
                 QStringLiteral("Title"));
    }

    // Selecting the number and typing over it, or deleting it, works; still digits only.
    void wholeNumberFieldTakesSelectAllAndDelete() {
        // Installed for this slot so the refused key's beep is counted.
        ScriptedDialogs dialogs;
        TGetIntDlg whole(QStringLiteral("Plus Amount"), QStringLiteral("Enter a number"), 4, 12);
        whole.show();
        auto* field = whole.findChild<QLineEdit*>("EditValue");
        field->setFocus();
        // The caret is at the end with nothing selected, so Ctrl+A must do the selecting before
        // typing replaces the text.
        field->deselect();
        field->end(false);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("1000"));
        QCOMPARE(field->text(), QStringLiteral("1000"));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QString());
        // The "x" is refused; a beep count of exactly 1 shows that the digit went in without one.
        QTest::keyClicks(field, QStringLiteral("7x"));
        QCOMPARE(field->text(), QStringLiteral("7"));
        QCOMPARE(dialogs->beeps(), 1);
    }

    // The creditor dialog's fields carry their captions, so that a screen reader (and the
    // accessibility test of the program) finds "Current Balance" and types into it.
    void creditorFieldsAreNamedByTheirLabels() {
        MainScreen s;
        const QStringList expected{"Creditor Name", "Annual Percentage Rate", "Current Balance",
                                   "Monthly Payment"};
        QStringList names;
        for (QLineEdit* field : s.form().creditorDialog()->findChildren<QLineEdit*>()) {
            // Each field's name is read from its accessible interface, the text a screen reader
            // speaks. Both lists are sorted, so the order of the children does not matter.
            names << QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
        }
        names.sort();
        QStringList sorted = expected;
        sorted.sort();
        QCOMPARE(names, sorted);
    }
};

// Creates the application and runs every private slot in order.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
