/*
 * Tests TMainForm's OpenPlanFile and OpenPlanFileWhenFree, the ways a plan named from outside the
 * program gets opened. They must ask about unsaved changes as the Open command does, report short
 * or missing files with a message, and wait until no dialog is open. Results are read through the
 * creditor count, the grid and the file-name panel.
 */
#include "planner/main-screen/CreditorGrid.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

using platform::ButtonCancel;
using platform::ButtonNo;
using platform::DialogCall;

// A plan opened from outside the program: named on the command line, double-clicked in the
// file manager, or handed over by a later start.
class OpenFromOutsideTest : public QObject {
    Q_OBJECT

    static QString status(MainScreen& s) { return s.find<QLabel>("pnlFileName")->text(); }

private slots:
    void asksAboutChangesFirstAsOpenDoes() {
        MainScreen s;
        const QString path = WritePlan(s.env.filePath("Family.qnta"), PlanWithCreditors(3));
        AddThroughDialog(s, {"Visa", 18, 1000, 40});

        // Cancel keeps the one unsaved creditor and the modified flag. No discards it and opens
        // the three-creditor file with no file dialog, moving the current folder to the file's
        // folder.
        s.dialogs->answerButton(ButtonCancel);
        s.form().OpenPlanFile(path);
        QCOMPARE(s.dialogs->messageTexts(),
                 QStringList{"Changes have been made.  Do you wish to save these changes?"});
        QCOMPARE(s.context.g.CreditorCount, 1);
        QVERIFY(s.context.g.PlanModified);

        s.dialogs->clearCalls();
        s.dialogs->answerButton(ButtonNo);
        s.form().OpenPlanFile(path);
        QCOMPARE(s.dialogs->messageTexts().size(), 1);
        QVERIFY(s.dialogs->callsOf(DialogCall::Kind::OpenFile).empty()); // no file dialog
        QCOMPARE(s.context.g.CreditorCount, 3);
        QCOMPARE(s.find<CreditorGrid>("sgridCreditorInfo")->text(1, 2), QStringLiteral("C3"));
        QCOMPARE(status(s), QStringLiteral(" Family.qnta "));
        QVERIFY(!s.context.g.PlanModified);
        QCOMPARE(s.context.g.CurrentDir, s.env.path().toStdString());
    }

    void refusesWhatOpenRefuses() {
        MainScreen s;
        // 3910 zero bytes with "tvx" at offset 17; the message for this file must contain its path
        // in lower case.
        QByteArray tooShort(3910, '\0');
        tooShort.replace(17, 3, "tvx");
        const QString path = s.env.filePath("Short.QNTA");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(tooShort);
        f.close();
        s.form().OpenPlanFile(path);
        // A missing file gives a second message, and neither open changes the creditor count or
        // the blank status.
        s.form().OpenPlanFile(s.env.filePath("missing.qnta"));
        const QStringList messages = s.dialogs->messageTexts();
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[0].contains(path.toLower()));
        QVERIFY2(messages[1].contains("No such file"), qPrintable(messages[1]));
        QCOMPARE(s.context.g.CreditorCount, 0);
        QCOMPARE(status(s), QStringLiteral("  "));
    }

    void waitsUntilNoDialogIsOpen() {
        MainScreen s;
        const QString path = WritePlan(s.env.filePath("Later.qnta"), PlanWithCreditors(2));
        // A modal dialog on the form is running when the open is asked for. After 400 ms the count
        // must still be 0, and it reaches 2 only after the dialog is rejected.
        QDialog dialog(&s.form());
        int countWhileOpen = -1;
        // The timers are parented to the dialog and fire inside its exec() loop.
        QTimer::singleShot(0, &dialog, [&] {
            s.form().OpenPlanFileWhenFree(path);
            QTimer::singleShot(400, &dialog, [&] {
                countWhileOpen = s.context.g.CreditorCount;
                dialog.reject();
            });
        });
        dialog.exec();
        QCOMPARE(countWhileOpen, 0);
        QTRY_COMPARE(s.context.g.CreditorCount, 2);
        QCOMPARE(status(s), QStringLiteral(" Later.qnta "));
    }
};

QTEST_MAIN(OpenFromOutsideTest)
#include "OpenFromOutsideTest.moc"
