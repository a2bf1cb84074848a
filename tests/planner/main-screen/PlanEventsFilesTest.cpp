/*
 * Drives the main screen through scripted dialogs to check how plan events shape saving, opening
 * and editing. A plan with events is steered to the extended .qntx format, and saving it in the
 * record format asks before the events are dropped. A damaged extended file is refused, and events
 * follow renames and deletes of their creditor. Each test builds its own MainScreen and queues
 * answers on s.dialogs before a command runs; the command uses them in the order its dialogs
 * appear. openWithEvents marks the plan modified after attaching the events, so later saves and
 * the counter button see the change.
 */
#include "core/files/ExtendedPlanFile.h"
#include "planner/main-screen/CreditorGrid.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using platform::ButtonNo;
using platform::ButtonYes;
using platform::DialogCall;

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file never
// compares equal to one that was written.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A lump sum for C2 and a deferred rate change for C3 (the plan starts in March 2023).
quenta::PlanEvents TwoEvents() {
    // The second event sets two more fields than the first, so an equality check after a save and
    // reopen also covers those fields.
    return {{2023, 6, quenta::PlanEventKind::LumpSum, 500.0, "C2"},
            {2024, 1, quenta::PlanEventKind::RateChange, 0.0, "C3", 24.99, true}};
}

} // namespace

class PlanEventsFilesTest : public QObject {
    Q_OBJECT

    static void open(MainScreen& s, const QString& path) {
        // The file answer has to be queued before OpenPlan, because the command shows the file
        // dialog and takes the next queued answer.
        s.dialogs->answerFile(path);
        s.form().OpenPlan();
    }
    // Opens a .qnta plan of three creditors and gives it two events.
    static QString openWithEvents(MainScreen& s) {
        const QString path = WritePlan(s.env.filePath("Family.qnta"), PlanWithCreditors(3));
        open(s, path);
        // The events are assigned straight to the globals. MarkModified and ShowEventCount follow
        // so that Save treats the plan as changed and btnEvents shows the count.
        s.context.g.Events = TwoEvents();
        quenta::MarkModified(s.context.g);
        s.form().ShowEventCount();
        return path;
    }
    // Renames row `row` through the creditor dialog; the error shown, if any, is answered.
    static void rename(MainScreen& s, int row, const QString& name) {
        s.find<CreditorGrid>("sgridCreditorInfo")->setCurrentCell(row, 1);
        // The callback runs when the creditor dialog opens. If the dialog is still visible after
        // OK, the name was refused, and Cancel closes it so the click on btnEdit can return.
        OnNextModal([name](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("EditName")->setText(name);
            dialog->findChild<QPushButton*>("btnOK")->click();
            if (dialog->isVisible()) {
                dialog->findChild<QPushButton*>("btnCancel")->click();
            }
        });
        s.find<QPushButton>("btnEdit")->click();
    }

private slots:
    void saveOfARecordFileWithEventsAsksOnceForAnExtendedFile() {
        MainScreen s;
        const QString qnta = openWithEvents(s);
        const QByteArray before = Bytes(qnta);
        auto* count = s.find<QPushButton>("btnEvents");
        // The counter button shows only while the plan has events; with two of them it reads "2
        // events".
        QVERIFY(count->isVisible());
        QCOMPARE(count->text(), QStringLiteral("2 events"));

        // Cancel: nothing written, the plan stays modified.
        s.dialogs->answerCancel();
        // Cancel on the file dialog makes SavePlan fail. The single SaveFile call shows what was
        // proposed: the open Family.qnta with its extension swapped to .qntx.
        QVERIFY(!s.form().SavePlan());
        const auto saves = s.dialogs->callsOf(DialogCall::Kind::SaveFile);
        QCOMPARE(saves.size(), std::size_t{1});
        QCOMPARE(saves[0].file.title, QStringLiteral("Save Plan with Events As"));
        QCOMPARE(saves[0].file.fileName, s.env.filePath("Family.qntx"));
        QCOMPARE(saves[0].file.defaultExtension, QStringLiteral("qntx"));
        QVERIFY(saves[0].file.filter.startsWith("Quenta Pro plans with events (*.qntx)"));
        QVERIFY(s.context.g.PlanModified);

        s.dialogs->answerFile(s.env.filePath("Family.qntx"));
        QVERIFY(s.form().SavePlan());
        QCOMPARE(Bytes(qnta), before); // the record file is left as it was
        QCOMPARE(QString::fromStdString(s.context.g.PlanFileName), s.env.filePath("Family.qntx"));
        QVERIFY(!s.context.g.PlanModified);
        // The next Save goes to the extended file without asking.
        quenta::MarkModified(s.context.g);
        QVERIFY(s.form().SavePlan());
        // The count stays at two: one dialog was cancelled and one was answered. The save after
        // MarkModified reuses PlanFileName, which is now the .qntx file.
        QCOMPARE(s.dialogs->callsOf(DialogCall::Kind::SaveFile).size(), std::size_t{2});
        QCOMPARE(s.dialogs->problems(), QStringList());

        // Opened again: the events are back, and New drops them.
        s.dialogs->clearCalls();
        // Reopening the .qntx must give events equal to TwoEvents, so every event field has to
        // survive the round trip.
        open(s, s.env.filePath("Family.qntx"));
        QCOMPARE(s.context.g.Events, TwoEvents());
        QCOMPARE(s.context.g.CreditorCount, 3);
        QVERIFY(count->isVisible());
        s.form().NewPlan();
        QVERIFY(s.context.g.Events.empty());
        QVERIFY(!count->isVisible());
    }

    void saveAsARecordFileAsksBeforeDroppingTheEvents() {
        MainScreen s;
        openWithEvents(s);
        const QString plain = s.env.filePath("Plain.qnta");
        // No: back to the file dialog, where Cancel ends the command.
        s.dialogs->answerFile(plain);
        s.dialogs->answerButton(ButtonNo);
        s.dialogs->answerCancel();
        QVERIFY(!s.form().SavePlanAs());
        QCOMPARE(s.dialogs->messageTexts(),
                 QStringList{"The plan's 2 events cannot be kept in this format. Save without "
                             "them?"});
        // Two SaveFile calls: the first is answered with Plain.qnta, and the second appears after
        // No and proposes the same name before it is cancelled.
        QCOMPARE(s.dialogs->callsOf(DialogCall::Kind::SaveFile).size(), std::size_t{2});
        QCOMPARE(s.dialogs->callsOf(DialogCall::Kind::SaveFile)[1].file.fileName, plain);
        QVERIFY(!QFile::exists(plain));
        QCOMPARE(s.context.g.Events.size(), std::size_t{2});

        // Yes: the record alone, byte for byte as a plan without events saves it.
        s.dialogs->answerFile(plain);
        s.dialogs->answerButton(ButtonYes);
        // Yes also removes the events from the plan in memory, which hides the counter button.
        QVERIFY(s.form().SavePlanAs());
        QVERIFY(s.context.g.Events.empty());
        QVERIFY(!s.find<QPushButton>("btnEvents")->isVisible());
        s.dialogs->answerFile(s.env.filePath("Again.qnta"));
        QVERIFY(s.form().SavePlanAs());
        // Again.qnta is saved from the same plan after its events are gone. Equal bytes show that
        // the file written after Yes holds nothing of the events.
        QCOMPARE(Bytes(plain), Bytes(s.env.filePath("Again.qnta")));
    }

    void untitledPlanWithEventsProposesAnExtendedFile() {
        MainScreen s;
        AddThroughDialog(s, {"Visa", 18, 1000, 40});
        // An untitled plan with a single event that names no creditor.
        s.context.g.Events = {{2024, 9, quenta::PlanEventKind::PledgeStep, 25.0}};
        s.dialogs->answerFile(s.env.filePath("New plan"));
        // An untitled plan goes to the plain "Save File As" dialog, but with qntx as the default
        // extension, so the answer "New plan" is written as "New plan.qntx".
        QVERIFY(s.form().SavePlan());
        const auto saves = s.dialogs->callsOf(DialogCall::Kind::SaveFile);
        QCOMPARE(saves[0].file.title, QStringLiteral("Save File As"));
        QCOMPARE(saves[0].file.defaultExtension, QStringLiteral("qntx"));
        QVERIFY(QFile::exists(s.env.filePath("New plan.qntx")));
        QCOMPARE(quenta::ReadExtendedPlanFile(s.env.filePath("New plan.qntx").toStdString()).events,
                 s.context.g.Events);
    }

    void damagedExtendedFileIsRefusedWithTheReadersReason() {
        MainScreen s;
        open(s, WritePlan(s.env.filePath("kept.qnta"), PlanWithCreditors(2)));
        const QString bad = s.env.filePath("broken.qntx");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file has the .qntx extension but content that is not an extended plan. The test
        // expects exactly one message, naming the file.
        f.write("PK\x03\x04 not really a container");
        f.close();
        open(s, bad);
        const QStringList messages = s.dialogs->messageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("broken.qntx"), qPrintable(messages[0]));
        // The failed open leaves the earlier plan in place: its two creditors and its file name.
        QCOMPARE(s.context.g.CreditorCount, 2);
        QCOMPARE(QString::fromStdString(s.context.g.PlanFileName), s.env.filePath("kept.qnta"));
        QVERIFY(s.dialogs->callsOf(DialogCall::Kind::OpenFile)[0].file.filter.contains("*.qntx"));
    }

    void eventsFollowRenamesAndDeletesOfTheirCreditor() {
        MainScreen s;
        openWithEvents(s);
        quenta::Globals& g = s.context.g;
        // Row 1 holds C2, which is the creditor of the first event, so the rename carries over to
        // that event.
        rename(s, 1, "Store card");
        QCOMPARE(g.Events[0].creditor, std::string("Store card"));
        // A creditor with events cannot take a name another holds; nothing changes.
        s.dialogs->answerButton(platform::ButtonOk);
        rename(s, 1, "C1");
        QCOMPARE(s.dialogs->messageTexts().last(),
                 QStringLiteral("Creditor Store card has 1 plan event: it cannot take the name "
                                "C1, which another creditor holds. Please choose another name."));
        QCOMPARE(s.find<CreditorGrid>("sgridCreditorInfo")->text(1, 1),
                 QStringLiteral("Store card"));

        // Deleting C3 asks; No keeps the creditor and its event, Yes deletes both.
        auto* grid = s.find<CreditorGrid>("sgridCreditorInfo");
        // Row 2 holds C3, which has the deferred rate change.
        grid->setCurrentCell(2, 1);
        s.dialogs->answerButton(ButtonNo);
        s.find<QPushButton>("btnDelete")->click();
        QCOMPARE(s.dialogs->messageTexts().last(),
                 QStringLiteral("Creditor C3 has 1 plan event. Delete it too?"));
        QCOMPARE(g.CreditorCount, 3);
        QCOMPARE(g.Events.size(), std::size_t{2});
        s.dialogs->answerButton(ButtonYes);
        // Yes deletes both the creditor and its event: three creditors become two, two events
        // become one, and the counter switches to the singular.
        s.find<QPushButton>("btnDelete")->click();
        QCOMPARE(g.CreditorCount, 2);
        QCOMPARE(g.Events.size(), std::size_t{1});
        QCOMPARE(s.find<QPushButton>("btnEvents")->text(), QStringLiteral("1 event"));
        QCOMPARE(s.dialogs->problems(), QStringList());
    }

    void eventsMenuOpensTheDialogOnlyWithCreditors() {
        MainScreen s;
        auto* events = s.find<QAction>("menuEvents");
        // With no creditors menuEvents is disabled; adding one creditor through the dialog enables
        // it.
        QVERIFY(!events->isEnabled());
        AddThroughDialog(s, {"Visa", 18, 1000, 40});
        QVERIFY(events->isEnabled());
        QString title;
        // The callback records the dialog's title and closes it with Escape, so trigger returns.
        OnNextModal([&title](QWidget* dialog) {
            title = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        events->trigger();
        QCOMPARE(title, QStringLiteral("Plan Events"));
    }
};

QTEST_MAIN(PlanEventsFilesTest)
#include "PlanEventsFilesTest.moc"
