/*
 * Checks three parts of the dialog layer. Pipe-separated file filters are turned into Qt's ";;"
 * form. The Escape answer is chosen from a set of buttons. The scripted service records each call
 * and reports answers that are missing or of the wrong kind as problems.
 */
#include "platform/QtDialogService.h"
#include "platform/ScriptedDialogService.h"

#include <QTest>

class DialogServiceTest : public QObject {
    Q_OBJECT
private slots:
    void fileFilters_data() {
        QTest::addColumn<QString>("pipes");
        QTest::addColumn<QString>("qt");
        QTest::newRow("two kinds")
            << "Quenta Pro files (*.qnta)|*.qnta|Tavix Pro files (*.tvx)|*.tvx"
            << "Quenta Pro files (*.qnta);;Tavix Pro files (*.tvx)";
        // Patterns are added in parentheses after the description when the text lacks them, with
        // ";" between patterns becoming a space.
        QTest::newRow("patterns not in the text") << "Plans|*.qnta;*.tvx"
                                                  << "Plans (*.qnta *.tvx)";
        // A description with no pattern after it is dropped.
        QTest::newRow("dangling description") << "All (*.*)|*.*|Broken"
                                              << "All (*.*)";
    }
    void fileFilters() {
        QFETCH(QString, pipes);
        QFETCH(QString, qt);
        QCOMPARE(platform::QtFileFilter(pipes), qt);
    }

    void closingABoxAnswersItsSafestButton() {
        using namespace platform;
        // Escape prefers Cancel over No and No over Yes; a lone OK answers itself.
        QCOMPARE(EscapeButton(ButtonYes | ButtonNo | ButtonCancel), ButtonCancel);
        QCOMPARE(EscapeButton(ButtonYes | ButtonNo), ButtonNo);
        QCOMPARE(EscapeButton(ButtonOk), ButtonOk);
    }

    void scriptedServiceRecordsAndComplains() {
        platform::ScriptedDialogService s;
        s.answerButton(platform::ButtonYes);
        QCOMPARE(s.messageBox(platform::MessageKind::Confirmation, "Sure?",
                              platform::ButtonYes | platform::ButtonNo),
                 platform::ButtonYes);
        // The call is recorded with the caption "Confirm" for a Confirmation box.
        QCOMPARE(s.callsOf(platform::DialogCall::Kind::Message)[0].caption,
                 QStringLiteral("Confirm"));
        // Nothing queued: recorded as a problem and answered like a closed box.
        QCOMPARE(s.inputBox("Caption", "Prompt", "7"), std::optional<QString>());
        s.answerText("x");
        // A text answer is queued but a message box asks next. That is the second problem, after
        // the empty input box, and the box is still answered with OK.
        QCOMPARE(s.messageBox(platform::MessageKind::Error, "Oops", platform::ButtonOk),
                 platform::ButtonOk);
        QCOMPARE(s.problems().size(), 2);
    }
};

QTEST_MAIN(DialogServiceTest)
#include "DialogServiceTest.moc"
