// The Review Progress screen and the review history, driven through the main screen's menu.
#include "core/plan/Real6.h"
#include "planner/dialogs/ReviewHistoryDialog.h"
#include "planner/screens/ReviewProgressScreen.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Each slot builds its own MainScreen, so plan state, dialog answers and files do not carry from
// one test to the next.
class ReviewProgressTest : public QObject {
    Q_OBJECT

    // One loan of 1,200 at 0 % paying 100 from Jan 2023: 900 planned after March.
    static void loadLoan(MainScreen& s) {
        quenta::PlanRecord plan = PlanWithCreditors(1);
        // PlanWithCreditors starts in March 2023; moving the start to January gives three payments
        // of 100 by the end of March, so 1200 - 300 = 900 is planned.
        plan.setStartMonth(1);
        plan.setName(0, "Loan");
        plan.setApr(0, quenta::DoubleToReal6(0));
        plan.setBalance(0, quenta::DoubleToReal6(1200));
        plan.setPayment(0, quenta::DoubleToReal6(100));
        plan.setMinPayment(0, quenta::DoubleToReal6(100));
        plan.setKind(0, 2);
        // Queues the path as the answer to the file prompt that OpenPlan raises.
        s.dialogs->answerFile(WritePlan(s.env.filePath("loan.qnta"), plan));
        s.form().OpenPlan();
    }
    static void openReview(MainScreen& s, std::function<void(QWidget*)> action) {
        // The action has to be registered before the menu fires, because the review screen is
        // modal and trigger only returns once the screen has closed.
        OnNextModal(std::move(action));
        s.find<QAction>("menuReviewProgress")->trigger();
    }

private slots:
    void prefilledEditedAndReplannedAfterTheQuestion() {
        MainScreen s;
        loadLoan(s);
        QString planned, prefilled, difference, ahead, debtFree;
        openReview(s, [&](QWidget* w) {
            QVERIFY(qobject_cast<ReviewProgressScreen*>(w));
            w->findChild<QDateEdit*>("dtMonth")->setDate(QDate(2023, 3, 1));
            auto* table = w->findChild<QTableWidget*>("tblCreditors");
            QCOMPARE(table->rowCount(), 1);
            planned = table->item(0, 1)->text();
            prefilled = table->item(0, 2)->text();
            QVERIFY(!(table->item(0, 1)->flags() & Qt::ItemIsEditable));
            // 700 entered against 900 planned: the difference is 200, which at 100 a month is 2
            // months ahead. The 7 payments left run from April to October 2023.
            table->item(0, 2)->setText(QStringLiteral("700"));
            difference = table->item(0, 3)->text();
            ahead = w->findChild<QLabel*>("lblAhead")->text();
            debtFree = w->findChild<QLabel*>("lblNewDebtFree")->text();
            // The Yes answer is queued before the click, because the Re-plan button asks its
            // question while the click is still running.
            s.dialogs->answerButton(platform::ButtonYes);
            w->findChild<QPushButton*>("btnReplan")->click();
        });
        QCOMPARE(planned, QStringLiteral("$900"));
        QCOMPARE(prefilled, QStringLiteral("900.00"));
        QCOMPARE(difference, QStringLiteral("$200.00"));
        QCOMPARE(ahead, QStringLiteral("2 months ahead of the plan, $200 less owed than planned."));
        QVERIFY2(debtFree.contains(QStringLiteral("Oct  2023, 7 months")), qPrintable(debtFree));
        QVERIFY(s.dialogs->messageTexts().last().endsWith(
            QStringLiteral("Re-plan from these balances?")));

        quenta::Globals& g = s.context.g;
        QCOMPARE(g.Creditors.CreditorBalance[0], 700.0);
        // After the re-plan the plan starts at April (4), the month after the reviewed March, from
        // the 700 balance.
        QCOMPARE(g.StartMonth, 4);
        QCOMPARE(g.Reviews.size(), std::size_t{1});
        QVERIFY(g.PlanModified);

        // The history lists it.
        QString month, total;
        OnNextModal([&](QWidget* w) {
            QVERIFY(qobject_cast<ReviewHistoryDialog*>(w));
            auto* table = w->findChild<QTableWidget*>("tblReviews");
            QCOMPARE(table->rowCount(), 1);
            month = table->item(0, 0)->text();
            total = table->item(0, 1)->text();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        s.find<QAction>("menuReviewHistory")->trigger();
        // The expected month text has two spaces between month and year, the same as the debt-free
        // date above.
        QCOMPARE(month, QStringLiteral("Mar  2023"));
        QCOMPARE(total, QStringLiteral("$700.00"));
    }

    // Saying No to the question, or Esc, leaves the plan as it was.
    void noAndEscLeaveThePlanAlone() {
        MainScreen s;
        loadLoan(s);
        openReview(s, [&](QWidget* w) {
            w->findChild<QDateEdit*>("dtMonth")->setDate(QDate(2023, 3, 1));
            // With No queued, Re-plan must leave the review screen open; Esc then closes it
            // without saving.
            s.dialogs->answerButton(platform::ButtonNo);
            w->findChild<QPushButton*>("btnReplan")->click();
            QVERIFY(w->isVisible());
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // Neither answer records a review, changes the balance or marks the plan modified.
        QVERIFY(s.context.g.Reviews.empty());
        QCOMPARE(s.context.g.Creditors.CreditorBalance[0], 1200.0);
        QVERIFY(!s.context.g.PlanModified);
    }
};

QTEST_MAIN(ReviewProgressTest)
#include "ReviewProgressTest.moc"
