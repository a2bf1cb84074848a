/*
 * Drives the Compare Strategies screen, opened from the main screen's menu over a loaded
 * four-creditor plan, and checks what it leaves behind in the shared plan state s.context.g. The
 * screen runs modally, so each test hands its actions to OnNextModal before triggering the menu.
 * The callback queues scripted dialog answers, clicks buttons, reads captions into locals and
 * closes the screen by Esc, Use or Go Back. The trigger returns only once the screen has closed,
 * and the captured values are compared after that, together with the main screen's strategy,
 * pledge and modified flag.
 */
#include "core/plan/Real6.h"
#include "planner/screens/CompareStrategiesScreen.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using platform::DialogCall;

class CompareStrategiesTest : public QObject {
    Q_OBJECT

    static void loadPlan(MainScreen& s) {
        // Opening the plan through the form leaves it unmodified, which the tests take as their
        // starting point.
        const QString path = WritePlan(s.env.filePath("plan.qnta"), PlanWithCreditors(4));
        s.dialogs->answerFile(path);
        s.form().OpenPlan();
    }
    static void openCompare(MainScreen& s, std::function<void(QWidget*)> action) {
        // The callback must be registered before the trigger, since the trigger does not return
        // until the modal screen closes.
        OnNextModal(std::move(action));
        s.find<QAction>("menuCompareStrategies")->trigger();
    }

private slots:
    void pledgeEditWithTheLargeAmountQuestionAndEsc() {
        MainScreen s;
        loadPlan(s);
        QString pledgeCaption;
        QString header;
        openCompare(s, [&](QWidget* w) {
            auto* screen = qobject_cast<CompareStrategiesScreen*>(w);
            QVERIFY(screen);
            auto* table = w->findChild<QTableWidget*>("tblStrategies");
            QCOMPARE(table->rowCount(), 7);
            // 300 is above 250: the question comes first, then the new column.
            s.dialogs->answerText(QStringLiteral("300"));
            s.dialogs->answerButton(platform::ButtonYes);
            w->findChild<QPushButton*>("btnPledge4")->click();
            // Caption and header are read inside the callback, before Esc closes the screen.
            pledgeCaption = w->findChild<QPushButton*>("btnPledge4")->text();
            header = table->horizontalHeaderItem(table->columnCount() - 1)->text();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(pledgeCaption, QStringLiteral("$300"));
        QCOMPARE(header, QStringLiteral("Pledge $300"));
        // A pledge added on this screen does not mark the plan modified.
        QVERIFY(!s.context.g.PlanModified);
    }

    void useThisStrategyChangesTheMainScreen() {
        MainScreen s;
        loadPlan(s);
        QVERIFY(!s.context.g.PlanModified);
        openCompare(s, [&](QWidget* w) {
            auto* table = w->findChild<QTableWidget*>("tblStrategies");
            table->setCurrentCell(3, 2); // lowest balance first, second pledge
            w->findChild<QPushButton*>("btnUse")->click();
        });
        // The strategy taken over is the row index, 3, both in the plan and in the main screen's
        // combo box.
        QCOMPARE(s.context.g.Strategy, 3);
        QCOMPARE(s.find<QComboBox>("cboxStrategy")->currentIndex(), 3);
        QVERIFY(s.context.g.PlanModified);
        // The pledges start as the plan's (0), 50 and 100: the second one is taken over.
        QCOMPARE(s.context.g.PledgeMoney, 50.0);
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$50"));
    }

    // Taking the plan's own strategy and pledge changes nothing, so nothing is to be saved.
    void useThisStrategyUnchangedLeavesThePlanUnmodified() {
        MainScreen s;
        loadPlan(s);
        const auto strategy = s.context.g.Strategy;
        openCompare(s, [&](QWidget* w) {
            auto* table = w->findChild<QTableWidget*>("tblStrategies");
            table->setCurrentCell(strategy, 1); // the plan's strategy at the plan's pledge
            w->findChild<QPushButton*>("btnUse")->click();
        });
        QCOMPARE(s.context.g.Strategy, strategy);
        QVERIFY(!s.context.g.PlanModified);
    }

    void aPledgeAboveTheLimitIsRefusedHereToo() {
        MainScreen s;
        loadPlan(s);
        QString caption;
        openCompare(s, [&](QWidget* w) {
            // An amount of eleven digits is over the limit: Ok dismisses the refusal and the
            // queued Cancel ends the input, so no fourth pledge is set.
            s.dialogs->answerText(QStringLiteral("99999999999"));
            s.dialogs->answerButton(platform::ButtonOk);
            s.dialogs->answerCancel();
            w->findChild<QPushButton*>("btnPledge4")->click();
            caption = w->findChild<QPushButton*>("btnPledge4")->text();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(s.dialogs->messageTexts(),
                 QStringList{QStringLiteral("The pledge cannot be more than $999,999,999.")});
        QCOMPARE(caption, QStringLiteral("Add..."));
    }

    void aPlanThatNeverEndsSaysWhy() {
        MainScreen s;
        quenta::PlanRecord plan = PlanWithCreditors(1);
        plan.setName(0, "Stuck");
        // At 24 % a year the 10000 balance gains 200 a month in interest, more than the 150
        // payment, so the debt never ends.
        plan.setApr(0, quenta::DoubleToReal6(24));
        plan.setBalance(0, quenta::DoubleToReal6(10000));
        plan.setPayment(0, quenta::DoubleToReal6(150));
        plan.setMinPayment(0, quenta::DoubleToReal6(150));
        plan.setKind(0, 2);
        s.dialogs->answerFile(WritePlan(s.env.filePath("stuck.qnta"), plan));
        s.form().OpenPlan();
        QString text;
        bool useEnabled = true;
        openCompare(s, [&](QWidget* w) {
            text = w->findChild<QLabel*>("lblNormal")->text();
            useEnabled = w->findChild<QPushButton*>("btnUse")->isEnabled();
            w->findChild<QPushButton*>("btnGoBack")->click();
        });
        // The explanation names the debt, and Use stays disabled because there is no result to
        // take over.
        QVERIFY2(text.contains("Stuck"), qPrintable(text));
        QVERIFY(!useEnabled);
    }
};

QTEST_MAIN(CompareStrategiesTest)
#include "CompareStrategiesTest.moc"
