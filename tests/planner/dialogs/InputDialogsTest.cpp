/*
 * Tests the small input dialogs. AskPledgeMoney is driven through scripted input and message
 * boxes. AskInteger and the interest-rate dialog are real modal windows driven by OnNextModal. The
 * pledge button and the interest menu are exercised on the main screen. Scripted answers are
 * queued before the call and used in the order the code asks; pendingAnswers() at zero shows every
 * queued answer was used.
 */
#include "core/files/FileIo.h"
#include "core/files/Prefs.h"
#include "planner/dialogs/InterestRateDialog.h"
#include "planner/dialogs/PledgeEntry.h"
#include "planner/dialogs/WholeNumberDialog.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using platform::ButtonNo;
using platform::ButtonOk;
using platform::ButtonYes;
using platform::DialogCall;

class InputDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void pledge_data() {
        // The answers in order: amounts for the input box, Y / N for the large-amount question.
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<int>("beeps");
        // 250 is the largest amount taken without the large-amount question, and only that
        // question beeps. Reading stops at a comma ("1,000" gives 1). A fraction is cut, not
        // rounded. No asks for the amount again. A negative amount brings a message that OK
        // dismisses, without a beep.
        QTest::newRow("250 needs no question") << QStringList{"250"} << 250ll << 0;
        QTest::newRow("251 asks") << QStringList{"251", "Y"} << 251ll << 1;
        QTest::newRow("comma stops reading") << QStringList{"1,000"} << 1ll << 0;
        QTest::newRow("fraction cut") << QStringList{"300.75", "Y"} << 300ll << 1;
        QTest::newRow("No asks again") << QStringList{"900", "N", "120"} << 120ll << 1;
        QTest::newRow("negative refused") << QStringList{"-20", "OK", "20"} << 20ll << 0;
    }
    void pledge() {
        QFETCH(QStringList, script);
        QFETCH(qint64, amount);
        QFETCH(int, beeps);
        ScriptedDialogs dialogs;
        for (const QString& step : script) {
            // "Y", "N" and "OK" become button answers; anything else is text for the next input
            // box.
            if (step == "Y" || step == "N" || step == "OK") {
                dialogs->answerButton(step == "Y" ? ButtonYes : step == "N" ? ButtonNo : ButtonOk);
            } else {
                dialogs->answerText(step);
            }
        }
        // The value starts at 75, which is not among the expected results.
        std::int64_t value = 75;
        QVERIFY(AskPledgeMoney(value, QStringLiteral("$")));
        QCOMPARE(value, amount);
        QCOMPARE(dialogs->beeps(), beeps);
        QVERIFY(dialogs->problems().isEmpty());
        QCOMPARE(dialogs->pendingAnswers(), 0);
        // Every input box starts from the amount before the change.
        for (const DialogCall& call : dialogs->callsOf(DialogCall::Kind::Input)) {
            QCOMPARE(call.caption, QStringLiteral("New Pledge Money"));
            QCOMPARE(call.text, QStringLiteral("Enter Pledge Money Amount"));
            QCOMPARE(call.value, QStringLiteral("75"));
        }
    }

    // One limit for every screen that asks for a pledge: refused with its reason before the
    // large-amount question, never cut.
    void pledgeAboveTheLimitIsRefusedFirst() {
        ScriptedDialogs dialogs;
        // The over-limit amount brings its message, answered with OK. The second amount equals the
        // limit, is accepted after Yes, and ends exactly at kLargestPledge.
        dialogs->answerText("99999999999");
        dialogs->answerButton(ButtonOk);
        dialogs->answerText("999999999");
        dialogs->answerButton(ButtonYes);
        std::int64_t value = 40;
        QVERIFY(AskPledgeMoney(value, QStringLiteral("$")));
        QCOMPARE(value, kLargestPledge);
        const QStringList texts = dialogs->messageTexts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], QStringLiteral("The pledge cannot be more than $999,999,999."));
        QVERIFY(texts[1].startsWith(QStringLiteral("$999,999,999 is a large amount.")));
    }

    void negativePledgeSaysWhy() {
        ScriptedDialogs dialogs;
        dialogs->answerText("-5");
        dialogs->answerButton(ButtonOk);
        dialogs->answerCancel();
        std::int64_t value = 40;
        // Cancel on the second input box returns false and leaves the value unchanged.
        QVERIFY(!AskPledgeMoney(value, QStringLiteral("$")));
        QCOMPARE(value, std::int64_t{40});
        QCOMPARE(dialogs->messageTexts(), QStringList{"The pledge cannot be negative."});
        QCOMPARE(dialogs->callsOf(DialogCall::Kind::Input).size(), std::size_t{2});
    }

    void largePledgeQuestionAndCancel() {
        ScriptedDialogs dialogs;
        dialogs->answerText("1500");
        dialogs->answerButton(ButtonNo);
        dialogs->answerCancel();
        std::int64_t value = 40;
        QVERIFY(!AskPledgeMoney(value, QStringLiteral("\u00A3")));
        QCOMPARE(value, std::int64_t{40});
        const auto question = dialogs->callsOf(DialogCall::Kind::Message).at(0);
        // The currency symbol passed in starts the question, and the amount is grouped with
        // commas.
        QCOMPARE(question.text, QStringLiteral("\u00A31,500 is a large amount.\n\nAre you sure you "
                                               "want to pledge this much extra money each and "
                                               "every month?"));
        // No brings the input box back, and Cancel there returns false.
        QCOMPARE(question.buttons, platform::MessageButtons(ButtonYes | ButtonNo));
    }

    void pledgeButtonOnTheMainScreen() {
        MainScreen s;
        s.dialogs->answerCancel();
        s.find<QPushButton>("btnPledgeMoney")->click();
        QVERIFY(s.context.g.PlanModified); // marked even when cancelled
        s.dialogs->answerText("85");
        s.find<QPushButton>("btnPledgeMoney")->click();
        // The button shows the dollar sign and the stored whole amount.
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$85"));
        QCOMPARE(s.context.g.PledgeMoney, 85.0);
    }

    void askIntegerTakesDigitsOnly() {
        ScriptedDialogs dialogs;
        int value = 5;
        QString caption;
        OnNextModal([&](QWidget* d) {
            caption = d->windowTitle();
            auto* field = d->findChild<QLineEdit*>("EditValue");
            // The current value starts selected, and the length limit equals the width argument.
            QCOMPARE(field->selectedText(), QStringLiteral("5"));
            QCOMPARE(field->maxLength(), 4);
            // The letter and the point are each refused with a beep, leaving "12". Backspace and
            // "7" make 17.
            QTest::keyClicks(field, "1a2.");
            QCOMPARE(field->text(), QStringLiteral("12"));
            QCOMPARE(dialogs->beeps(), 2);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, "7");
            d->findChild<QPushButton*>("btnOK")->click();
        });
        QVERIFY(AskInteger("New Plus Amount", "Enter a number between 0 and 9999", 4, value));
        QCOMPARE(caption, QStringLiteral("New Plus Amount"));
        QCOMPARE(value, 17);

        OnNextModal([](QWidget* d) { d->findChild<QPushButton*>("btnCancel")->click(); });
        QVERIFY(!AskInteger("New Plus Amount", "Enter a number between 0 and 9999", 4, value));
        QCOMPARE(value, 17);

        OnNextModal([](QWidget* d) {
            d->findChild<QLineEdit*>("EditValue")->clear();
            d->findChild<QPushButton*>("btnOK")->click();
        });
        // An empty field on OK returns false with an error message and keeps the old value.
        QVERIFY(!AskInteger("New Plus Amount", "Enter a number between 0 and 9999", 4, value));
        QCOMPARE(value, 17);
        QCOMPARE(dialogs->messageTexts(), QStringList{"'' is not a valid integer value."});
    }

    void interestRate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("stored");
        // Worked examples: 7.899 rounds to 7.9, and surrounding spaces are ignored. 0.005 and 100
        // fall outside 0.01 to 99.99, while a percent sign or a decimal comma makes the text no
        // number. Refused rows keep the earlier 6.5.
        QTest::newRow("rounded to cents") << "7.899" << true << 7.9;
        QTest::newRow("lowest") << " 0.01 " << true << 0.01;
        QTest::newRow("too small") << "0.005" << false << 6.5;
        QTest::newRow("too large") << "100" << false << 6.5;
        QTest::newRow("not a number") << "7.5%" << false << 6.5;
        QTest::newRow("decimal comma") << "7,5" << false << 6.5;
    }
    void interestRate() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(double, stored);
        MainScreen s;
        // The rate is saved in the preferences, so the dialog shows 6.50 and Reset has a saved
        // value to go back to.
        s.context.prefs.setWealthRate(6.5);
        s.context.g.WealthRate = s.context.prefs.wealthRate();
        quenta::SavePrefs(s.context.dataFolder, s.context.prefs);
        QString shown;
        OnNextModal([&](QWidget* d) {
            auto* field = d->findChild<QLineEdit*>("EditRate");
            shown = field->text();
            field->setText(typed);
            d->findChild<QPushButton*>("btnOk")->click();
            // A refused OK leaves the dialog open: Reset puts back the saved 6.50, and Cancel
            // closes without storing anything.
            if (d->isVisible()) {
                field->setText("1");
                d->findChild<QPushButton*>("btnReset")->click();
                QCOMPARE(field->text(), QStringLiteral("6.50"));
                d->findChild<QPushButton*>("btnCancel")->click();
            }
        });
        s.find<QAction>("menuSetInterest")->trigger();
        QCOMPARE(shown, QStringLiteral("6.50"));
        // Whether accepted or refused, the global rate and the saved preferences must agree.
        QCOMPARE(s.context.g.WealthRate, quenta::LoadPrefs(s.context.dataFolder).wealthRate());
        QVERIFY(qAbs(s.context.g.WealthRate - stored) < 1e-9);
        if (accepted) {
            QVERIFY(s.dialogs->messageTexts().isEmpty());
            const std::string file =
                quenta::ReadWholeFile(quenta::PrefsFilePath(s.context.dataFolder));
            // After an accepted rate the preferences file is rewritten, and its first byte must be
            // 26.
            QCOMPARE(int(std::uint8_t(file[0])), 26);
        } else {
            QCOMPARE(s.dialogs->messageTexts(),
                     QStringList{"Please enter a number between 0.01 and 99.99 "});
            QCOMPARE(s.dialogs->callsOf(DialogCall::Kind::Message)[0].messageKind,
                     platform::MessageKind::Warning);
            // The refusal comes as a warning with one beep.
            QCOMPARE(s.beeps(), 1);
        }
    }
};

QTEST_MAIN(InputDialogsTest)
#include "InputDialogsTest.moc"
