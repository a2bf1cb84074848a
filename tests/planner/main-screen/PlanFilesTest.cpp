/*
 * Exercises the main screen's file commands through scripted dialogs: Open, Save, Save As, New,
 * Delete and closing the window. The tests check the arguments passed to the file dialogs, the
 * plan shown afterwards, the status labels and the bytes written. Answers are queued on s.dialogs
 * before each command and used in the order the command shows its dialogs. The order of the
 * answerFile, answerButton and answerCancel calls therefore mirrors the command's flow. Plans are
 * written into the per-test folder with WritePlan, then read back with the file reader or compared
 * byte for byte.
 */
#include "core/files/FileIo.h"
#include "planner/main-screen/CreditorGrid.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::ButtonCancel;
using platform::ButtonNo;
using platform::ButtonYes;
using platform::DialogCall;

class PlanFilesTest : public QObject {
    Q_OBJECT

    static QString open(MainScreen& s, const QString& path) {
        s.dialogs->answerFile(path);
        s.form().OpenPlan();
        return path;
    }
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A titled plan shows its file name here with one space on each side; an untitled plan shows
    // two spaces.
    static QString status(MainScreen& s) { return s.find<QLabel>("pnlFileName")->text(); }

private slots:
    void openShowsThePlan() {
        MainScreen s;
        // Four creditors, with the plan's settings set to values the screen must show: strategy
        // index 3, repay plan index 1, and a pledge of 120 shown as "$120".
        quenta::PlanRecord plan = PlanWithCreditors(4);
        plan.setStartYear(1985); // not in the year list: becomes 1995
        plan.setStrategy(3);
        plan.setPledge(quenta::DoubleToReal6(120));
        plan.setRepayPlan(1);
        const QString path = open(s, WritePlan(s.env.filePath("Family.qnta"), plan));
        const auto opens = s.dialogs->callsOf(DialogCall::Kind::OpenFile);
        QCOMPARE(opens.size(), std::size_t{1});
        QCOMPARE(opens[0].file.title, QStringLiteral("Open File"));
        // The filter is a sequence of description and pattern pairs separated by '|'. The first
        // pair combines all three extensions.
        QCOMPARE(opens[0].file.filter,
                 QStringLiteral("Plan files (*.qnta *.qntx *.tvx)|*.qnta;*.qntx;*.tvx|"
                                "Quenta Pro files (*.qnta)|*.qnta|"
                                "Quenta Pro plans with events (*.qntx)|*.qntx|"
                                "Tavix Pro files (*.tvx)|*.tvx"));
        // The open dialog starts in the data folder and accepts only an existing file.
        QCOMPARE(opens[0].file.initialFolder.toStdString(), s.context.dataFolder.string());
        QVERIFY(opens[0].file.fileMustExist);
        QCOMPARE(s.find<QComboBox>("cboxStartYear")->currentText(), QStringLiteral("1995"));
        QCOMPARE(s.context.g.StartYear, 1995);
        QCOMPARE(s.find<QComboBox>("cboxStartMonth")->currentText(), QStringLiteral("Mar"));
        QCOMPARE(s.find<QComboBox>("cboxStrategy")->currentIndex(), 3);
        QCOMPARE(s.find<QComboBox>("cboxPlan")->currentIndex(), 1);
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$120"));
        QCOMPARE(s.find<CreditorGrid>("sgridCreditorInfo")->text(1, 3), QStringLiteral("C4"));
        QCOMPARE(s.find<QLabel>("lblTotalBalance")->text(), QStringLiteral("$10,000.00 "));
        QCOMPARE(status(s), QStringLiteral(" Family.qnta "));
        QCOMPARE(s.find<QLabel>("pnlModified")->text(), QString());
        QVERIFY(s.find<QAction>("menuSave")->isEnabled());
        QVERIFY(s.find<QPushButton>("MultipleBtn")->isEnabled());
        // After an open, CurrentDir is the folder of the opened file, which here is the test
        // environment.
        QCOMPARE(s.context.g.CurrentDir, s.env.path().toStdString());
        // The fitted year is kept when the plan is saved again.
        s.form().SavePlan();
        quenta::PlanRecord saved = quenta::ReadPlanFile(path.toStdString());
        QCOMPARE(saved.startYear(), 1995);
    }

    void openRejectsAFileThatIsNotAPlan() {
        MainScreen s;
        AddThroughDialog(s, {"Visa", 18, 1000, 40});
        s.dialogs->answerButton(ButtonNo); // do not save the typed plan
        // 3912 zero bytes with "tvx" at offset 17, saved under an upper-case .QNTA name. The open
        // must refuse this file.
        QByteArray tooLong(3912, '\0');
        tooLong.replace(17, 3, "tvx");
        const QString path = s.env.filePath("Odd Name.QNTA");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(tooLong);
        f.close();
        open(s, path);
        const QStringList messages = s.dialogs->messageTexts();
        // There are two messages: the save-changes question answered No at the start, and the
        // refusal, which names the path in lower case.
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[1].contains(path.toLower()));
        QCOMPARE(s.context.g.CreditorCount, 1);
        QCOMPARE(s.find<CreditorGrid>("sgridCreditorInfo")->text(1, 0), QStringLiteral("Visa"));
        // The refused open replaced nothing, so the typed plan stays untitled and still modified.
        QCOMPARE(status(s), QStringLiteral("  "));
        QCOMPARE(s.find<QLabel>("pnlModified")->text(), QStringLiteral("Modified"));
        QVERIFY(s.context.g.PlanModified);
    }

    void openOfAnUnreadableFileShowsTheReason() {
        MainScreen s;
        // The file never existed, so the message carries the system's reason and the plan stays
        // empty.
        open(s, s.env.filePath("gone.qnta"));
        const QStringList messages = s.dialogs->messageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("No such file"), qPrintable(messages[0]));
        QCOMPARE(s.context.g.CreditorCount, 0);
    }

    void saveAsProposesTheNameWithoutTvx() {
        MainScreen s;
        // An old plan with an upper-case .TVX extension.
        const QString old = WritePlan(s.env.filePath("Smith.TVX"), PlanWithCreditors(2));
        open(s, old);
        // The answer has no extension and Save As adds .qnta. The proposed fileName is the old
        // name with .TVX dropped.
        s.dialogs->answerFile(s.env.filePath("Smith"));
        QVERIFY(s.form().SavePlanAs());
        const auto saves = s.dialogs->callsOf(DialogCall::Kind::SaveFile);
        QCOMPARE(saves.size(), std::size_t{1});
        QCOMPARE(saves[0].file.title, QStringLiteral("Save File As"));
        QCOMPARE(saves[0].file.filter, QStringLiteral("Quenta Pro Files (*.qnta)|*.qnta"));
        QCOMPARE(saves[0].file.defaultExtension, QStringLiteral("qnta"));
        // Save As asks before it overwrites a file.
        QVERIFY(saves[0].file.confirmOverwrite);
        QCOMPARE(saves[0].file.fileName, s.env.filePath("Smith"));
        QVERIFY(QFile::exists(s.env.filePath("Smith.qnta")));
        QCOMPARE(bytes(s.env.filePath("Smith.qnta")), bytes(old)); // reserved bytes kept
        QCOMPARE(status(s), QStringLiteral(" Smith.qnta "));
        QVERIFY(s.context.g.SaveCompleted);
    }

    void saveAsWritesALowerCaseExtension() {
        MainScreen s;
        open(s, WritePlan(s.env.filePath("a.qnta"), PlanWithCreditors(1)));
        // The answer uses an upper-case .QNTA, but the file written and PlanFileName both end in
        // lower case.
        s.dialogs->answerFile(s.env.filePath("Jones.QNTA"));
        QVERIFY(s.form().SavePlanAs());
        QCOMPARE(QString::fromStdString(s.context.g.PlanFileName), s.env.filePath("Jones.qnta"));
        QVERIFY(QFile::exists(s.env.filePath("Jones.qnta")));
        QVERIFY(!QFile::exists(s.env.filePath("Jones.QNTA")));
    }

    void saveWithoutCreditors() {
        MainScreen s;
        // Save and Save As each refuse an empty plan with their own text. Each refusal beeps,
        // which gives two beeps.
        QVERIFY(!s.form().SavePlan());
        QVERIFY(!s.form().SavePlanAs());
        QCOMPARE(s.dialogs->messageTexts(),
                 (QStringList{"There are no records to save at this time.",
                              "There are no records to save."}));
        QCOMPARE(s.beeps(), 2);
    }

    void failedSaveKeepsThePlanModifiedAndTheOldFile() {
        MainScreen s;
        const QString path = WritePlan(s.env.filePath("keep.qnta"), PlanWithCreditors(2));
        open(s, path);
        const QByteArray before = bytes(path);
        // Adding a creditor marks the plan modified before the Save As.
        AddThroughDialog(s, {"New", 10, 500, 30});
        // Save As into a folder that does not exist: the plan takes the name, stays modified.
        const QString bad = s.env.filePath("missing/plan.qnta");
        s.dialogs->answerFile(bad);
        QVERIFY(!s.form().SavePlanAs());
        QCOMPARE(s.dialogs->messageTexts().size(), 1);
        QVERIFY(s.context.g.PlanModified);
        QVERIFY(!s.context.g.SaveCompleted);
        QCOMPARE(QString::fromStdString(s.context.g.PlanFileName), bad);
        // The failed write leaves the old keep.qnta untouched.
        QCOMPARE(bytes(path), before);
        // Closing now: Yes tries to save again, fails, and the program stays open.
        s.dialogs->answerButton(ButtonYes);
        // close returns false because the repeated save fails and the window stays. The question
        // names plan.qnta, the file name taken by the failed Save As.
        QVERIFY(!s.form().close());
        QCOMPARE(s.dialogs->warningSounds(), 0); // Exit asks without a sound
        QCOMPARE(s.dialogs->messageTexts()[1], QStringLiteral("Save changes to plan.qnta?"));
        QVERIFY(s.form().isVisible());
    }

    void newAnsweredYesThenCancelKeepsThePlan() {
        MainScreen s;
        AddThroughDialog(s, {"Visa", 18, 1000, 40});
        // The plan is untitled, so Yes leads to the Save As dialog, and cancelling that dialog
        // stops New.
        s.dialogs->answerButton(ButtonYes);
        s.dialogs->answerCancel(); // the Save As dialog
        s.form().NewPlan();
        QCOMPARE(s.dialogs->messageTexts(),
                 QStringList{"Changes have been made.  Do you wish to save these changes?"});
        QCOMPARE(s.dialogs->callsOf(DialogCall::Kind::Message)[0].buttons,
                 platform::MessageButtons(ButtonYes | ButtonNo | ButtonCancel));
        // New asks with a warning sound, unlike closing the window.
        QCOMPARE(s.dialogs->warningSounds(), 1);
        QCOMPARE(s.context.g.CreditorCount, 1);
        QVERIFY(s.context.g.PlanModified);
        // Open answered the same way goes on to the open dialog.
        s.dialogs->answerButton(ButtonYes);
        s.dialogs->answerCancel();
        s.dialogs->answerCancel();
        s.form().OpenPlan();
        QCOMPARE(s.dialogs->callsOf(DialogCall::Kind::OpenFile).size(), std::size_t{1});
        QCOMPARE(s.context.g.CreditorCount, 1);
    }

    void newClearsThePlan() {
        MainScreen s;
        open(s, WritePlan(s.env.filePath("x.qnta"), PlanWithCreditors(3)));
        // Moving a row down marks the plan modified, so New asks with the file name.
        s.find<QPushButton>("btnMoveDn")->click();
        s.dialogs->answerButton(ButtonNo);
        s.form().NewPlan();
        QCOMPARE(s.dialogs->messageTexts(), QStringList{"Save changes to x.qnta?"});
        QCOMPARE(s.context.g.CreditorCount, 0);
        QCOMPARE(s.find<CreditorGrid>("sgridCreditorInfo")->text(1, 0), QString());
        QCOMPARE(s.find<QLabel>("lblTotalBalance")->text(), QStringLiteral("$0.00 "));
        QCOMPARE(status(s), QStringLiteral("  "));
        QVERIFY(!s.context.g.PlanModified);
        QVERIFY(!s.find<QAction>("menuSaveAs")->isEnabled());
        // New also resets the trailing value of the plan buffer to kNewPlanTrailingValue.
        QCOMPARE(s.context.g.PlanBuffer.trailingValue(), quenta::kNewPlanTrailingValue);
    }

    void deleteLeavesTheOpenPlanAlone() {
        MainScreen s;
        const QString path = open(s, WritePlan(s.env.filePath("Brown.qnta"), PlanWithCreditors(2)));
        // The Delete dialog is answered with the open plan's own path, then Yes to the warning.
        s.dialogs->answerFile(path);
        s.dialogs->answerButton(ButtonYes);
        s.form().DeletePlanFile();
        const auto calls = s.dialogs->calls();
        // calls[0] is the open dialog from open(). Delete adds its own file dialog, a beep and
        // then the Yes/Cancel warning.
        QCOMPARE(calls[1].file.title, QStringLiteral("Delete File"));
        QCOMPARE(calls[2].kind, DialogCall::Kind::Beep);
        QCOMPARE(calls[3].text, QStringLiteral("Are you sure you want to delete Brown.qnta"));
        QCOMPARE(calls[3].messageKind, platform::MessageKind::Warning);
        QCOMPARE(calls[3].buttons, platform::MessageButtons(ButtonYes | ButtonCancel));
        QVERIFY(!QFile::exists(path));
        // The file is gone, but the plan in memory and the name in the status label stay.
        QCOMPARE(status(s), QStringLiteral(" Brown.qnta "));
        QCOMPARE(s.context.g.CreditorCount, 2);
        // Cancel keeps the file.
        const QString other = WritePlan(s.env.filePath("Other.qnta"), PlanWithCreditors(1));
        s.dialogs->answerFile(other);
        s.dialogs->answerButton(ButtonCancel);
        s.form().DeletePlanFile();
        QVERIFY(QFile::exists(other));
    }

    void closeAsksWithoutSound() {
        MainScreen s;
        AddThroughDialog(s, {"Visa", 18, 1000, 40});
        // Cancel keeps the window open and No closes it without saving. Neither question sounds a
        // warning.
        s.dialogs->answerButton(ButtonCancel);
        QVERIFY(!s.form().close());
        s.dialogs->answerButton(ButtonNo);
        QVERIFY(s.form().close());
        QCOMPARE(s.dialogs->warningSounds(), 0);
        QCOMPARE(s.dialogs->messageTexts().size(), 2);
    }
};

QTEST_MAIN(PlanFilesTest)
#include "PlanFilesTest.moc"
