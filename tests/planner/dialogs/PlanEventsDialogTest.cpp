/*
 * Tests the plan events list dialog and its entry form by driving them as a user would. Each case
 * builds a Globals plan and opens PlanEventsDialog on it. It then queues an OnNextModal callback,
 * before the click that opens the modal entry form, to fill and confirm that form. The checks read
 * both the table and g.Events, so they cover the path from form fields to stored events to shown
 * rows. Refused entries are checked through the ScriptedDialogs record of messages and beeps. The
 * last case runs the keyboard and screen-reader checks over both windows.
 */
#include "planner/dialogs/PlanEventsDialog.h"
#include "planner/dialogs/PlanEventEntryDialog.h"
#include "tests/gui/AccessKeyCheck.h"
#include "tests/gui/AccessibleNames.h"
#include "tests/gui/KeyboardWalk.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using platform::DialogCall;

namespace {

// One entry as typed into the form. kind is the index into cboxKind, and an empty creditor leaves
// the creditor box as the form set it.
struct Entry {
    QString month;
    int kind = 0; // 0 lump sum, 1 pledge step, 2 rate change
    QString creditor;
    QString amount;
    QString apr;
    bool deferred = false;
};

// Two creditors, the plan starting in March 2027.
void SetUpPlan(quenta::Globals& g) {
    g.CreditorCount = 2;
    g.Creditors.CreditorName[0] = "Visa";
    g.Creditors.CreditorName[1] = "Car loan";
    g.StartMonth = 3;
    g.StartYear = 2027;
}

// Looks a child up by object name. findChild returns null when no child has that name, so a
// renamed widget crashes the test at the dereference rather than failing a check.
template <class T> T* Child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
}

// Sets the kind before the creditor, because the kind changes the creditor box's items:
// fieldsFollowTheKind shows 3 items for a pledge step but 2 for a rate change.
void Fill(QWidget* form, const Entry& e) {
    Child<QLineEdit>(form, "EditMonth")->setText(e.month);
    Child<QComboBox>(form, "cboxKind")->setCurrentIndex(e.kind);
    if (!e.creditor.isEmpty()) {
        auto* box = Child<QComboBox>(form, "cboxCreditor");
        // findText gives -1 for a name that is not listed, and index -1 clears the selection.
        box->setCurrentIndex(box->findText(e.creditor));
    }
    Child<QLineEdit>(form, "EditAmount")->setText(e.amount);
    Child<QLineEdit>(form, "EditApr")->setText(e.apr);
    Child<QCheckBox>(form, "chkDeferred")->setChecked(e.deferred);
}

// Presses `button` of the events dialog; the entry form that opens is filled and confirmed.
void EnterThroughForm(PlanEventsDialog& dialog, const char* button, const Entry& e) {
    OnNextModal([e](QWidget* form) {
        Fill(form, e);
        Child<QPushButton>(form, "btnOK")->click();
        // A refused OK leaves the form visible. Cancel then closes it so the modal call returns
        // and the test goes on.
        if (form->isVisible()) {
            Child<QPushButton>(form, "btnCancel")->click();
        }
    });
    Child<QPushButton>(&dialog, button)->click();
}

// Expects an item in every cell. item() returns null for a cell that was never filled.
QStringList RowTexts(QTableWidget* table, int row) {
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c) {
        texts << table->item(row, c)->text();
    }
    return texts;
}

} // namespace

class PlanEventsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void addEditAndDeleteGoIntoThePlan() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        quenta::Globals g;
        SetUpPlan(g);
        PlanEventsDialog dialog(g);
        dialog.show();
        auto* table = Child<QTableWidget>(&dialog, "tblEvents");
        QVERIFY(!Child<QPushButton>(&dialog, "btnDelete")->isEnabled());

        // Fields in order: month, kind, creditor, amount, APR, deferred. The June rate change goes
        // in first and the April lump sum second.
        EnterThroughForm(dialog, "btnAdd", {"2027-06", 2, "Visa", "", "12.5", true});
        EnterThroughForm(dialog, "btnAdd", {"2027-04", 0, "", "2500", "", false});
        QCOMPARE(g.Events.size(), std::size_t{2});
        QVERIFY(g.PlanModified);
        QCOMPARE(table->rowCount(), 2);
        // The April event is row 0 although it was added second, so rows follow the month. Amounts
        // show as currency and rates as "12.50% APR".
        QCOMPARE(RowTexts(table, 0), (QStringList{"2027-04", "Lump sum", "", "$2,500.00", ""}));
        QCOMPARE(RowTexts(table, 1),
                 (QStringList{"2027-06", "Rate change", "Visa", "12.50% APR", "Yes"}));
        QCOMPARE(table->currentRow(), 0); // the new event is selected
        // g.Events is in the same month order, so index 1 is the June rate change on Visa.
        QCOMPARE(g.Events[1].creditor, std::string("Visa"));
        QVERIFY(g.Events[1].deferred);

        // Edit of the rate change into a pledge step: its creditor and rate go.
        table->setCurrentCell(1, 0);
        // Moving it to May keeps it after April, so it stays row 1. Kind 1 clears the creditor and
        // rate that the rate change had.
        EnterThroughForm(dialog, "btnEdit", {"2027-05", 1, "", "-40", "", false});
        QCOMPARE(RowTexts(table, 1), (QStringList{"2027-05", "Pledge step", "", "-$40", ""}));
        QCOMPARE(g.Events[1].kind, quenta::PlanEventKind::PledgeStep);
        QCOMPARE(g.Events[1].creditor, std::string());

        // Row 0 is the April lump sum, so one event remains.
        table->setCurrentCell(0, 0);
        Child<QPushButton>(&dialog, "btnDelete")->click();
        QCOMPARE(g.Events.size(), std::size_t{1});
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(dialogs->problems(), QStringList());

        // Esc closes the list.
        QApplication::setActiveWindow(&dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    void refusedEntryShowsItsMessageAndStaysOpen() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        quenta::Globals g;
        SetUpPlan(g);
        // Both creditors are now named Visa, which the third case relies on.
        g.Creditors.CreditorName[1] = "Visa"; // a shared name takes no event
        PlanEventsDialog dialog(g);
        dialog.show();
        struct Case {
            Entry entry;
            const char* field;
            QString message;
        };
        // Each case pairs an entry with the field that should get focus and the one message
        // expected.
        const Case cases[] = {
            {{"2026-12", 0, "", "10"},
             "EditMonth",
             "The month 2026-12 lies before the plan's start month 2027-03."},
            {{"2027-04", 0, "", "0"}, "EditAmount", "The Amount must be greater than $0.00."},
            {{"2027-04", 2, "Visa", "", "5"},
             "cboxCreditor",
             "2 creditors are named \"Visa\": rename one of them first."},
        };
        for (const Case& c : cases) {
            dialogs->clearCalls();
            bool stayedOpen = false;
            QWidget* focused = nullptr;
            // Answers the refusal's message box with OK so it does not block.
            dialogs->answerButton(platform::ButtonOk);
            OnNextModal([&](QWidget* form) {
                Fill(form, c.entry);
                Child<QPushButton>(form, "btnOK")->click();
                // Visibility and focus are sampled while the form is still open. Escape then
                // closes it so the Add click returns.
                stayedOpen = form->isVisible();
                focused = QApplication::focusWidget();
                QTest::keyClick(form, Qt::Key_Escape);
            });
            Child<QPushButton>(&dialog, "btnAdd")->click();
            QVERIFY2(stayedOpen, c.field);
            QCOMPARE(dialogs->messageTexts(), QStringList{c.message});
            QCOMPARE(dialogs->beeps(), 1);
            // The refused field takes the focus, for example EditMonth for the month before the
            // start.
            QCOMPARE(focused ? focused->objectName() : QString(), QString::fromLatin1(c.field));
        }
        // None of the three refusals stored an event or marked the plan.
        QVERIFY(g.Events.empty());
        QVERIFY(!g.PlanModified);
    }

    void fieldsFollowTheKind() {
        TestEnvironment env;
        quenta::Globals g;
        SetUpPlan(g);
        // The form is built directly, without the events list around it.
        PlanEventEntryDialog form([] { return 1; });
        auto* kind = Child<QComboBox>(&form, "cboxKind");
        auto* creditor = Child<QComboBox>(&form, "cboxCreditor");
        // Closes the form at once so editEvent returns. The combo boxes keep the items it loaded.
        OnNextModal([](QWidget* w) { w->close(); });
        form.editEvent(QStringLiteral("Add Plan Event"), {}, {"Visa", "Car loan"}, {});
        // Three items: the no-creditor caption plus the two names.
        QCOMPARE(creditor->count(), 3);
        QCOMPARE(creditor->itemText(0), PlanEventEntryDialog::noCreditorCaption());
        kind->setCurrentIndex(1);
        QVERIFY(!creditor->isEnabled());
        QVERIFY(Child<QLineEdit>(&form, "EditAmount")->isEnabled());
        QVERIFY(!Child<QLineEdit>(&form, "EditApr")->isEnabled());
        QVERIFY(!Child<QCheckBox>(&form, "chkDeferred")->isEnabled());
        kind->setCurrentIndex(2);
        QVERIFY(creditor->isEnabled());
        // A rate change drops the caption, leaving just the two names.
        QCOMPARE(creditor->count(), 2); // a rate change names a creditor
        QVERIFY(!Child<QLineEdit>(&form, "EditAmount")->isEnabled());
        QVERIFY(Child<QCheckBox>(&form, "chkDeferred")->isEnabled());
    }

    void keyboardAndScreenReaders() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        quenta::Globals g;
        SetUpPlan(g);
        // The second event, the September rate change on Visa, is the one the form is opened on.
        g.Events = {{2027, 4, quenta::PlanEventKind::LumpSum, 2500.0},
                    {2027, 9, quenta::PlanEventKind::RateChange, 0, "Visa", 19.99, true}};
        PlanEventsDialog dialog(g);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(ControlsWithoutAccessibleName(&dialog), QStringList());
        QCOMPARE(FiguresNotHeard(&dialog), QStringList());
        QCOMPARE(AccessKeyFaults(&dialog, true), QStringList());
        QCOMPARE(TabWalkFaults(&dialog), QStringList());

        // The entry form, opened on the rate change with Enter on Edit.
        QStringList formFaults;
        QString month;
        OnNextModal([&](QWidget* form) {
            // The form is checked only once it is the active window, so focus and Tab order are
            // real.
            QVERIFY(QTest::qWaitForWindowActive(form));
            formFaults << ControlsWithoutAccessibleName(form) << AccessKeyFaults(form, false)
                       << TabWalkFaults(form);
            month = Child<QLineEdit>(form, "EditMonth")->text();
            QTest::keyClick(form, Qt::Key_Escape);
        });
        Child<QTableWidget>(&dialog, "tblEvents")->setCurrentCell(1, 0);
        auto* edit = Child<QPushButton>(&dialog, "btnEdit");
        edit->setFocus();
        // Return on the focused Edit button opens the form. It must show the selected event's
        // month.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(formFaults, QStringList());
        QCOMPARE(month, QStringLiteral("2027-09"));
        QVERIFY(!g.PlanModified); // Esc in the form changed nothing
    }
};

QTEST_MAIN(PlanEventsDialogTest)
#include "PlanEventsDialogTest.moc"
