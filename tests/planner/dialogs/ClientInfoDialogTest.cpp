/*
 * Drives the client information dialog through OnNextModal, which runs a callback on the next
 * modal window so the test can read and set its fields and press a button while the dialog's own
 * loop runs. Some tests go through the main screen's menu action, so the plan's modified flags can
 * be checked. Others call ShowClientInfoDialog and ClientInfoBeforePrint directly on a Globals
 * object. answerDialog only queues the callback, so it must be called before the code that opens
 * the dialog.
 */
#include "planner/dialogs/ClientInfoDialog.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class ClientInfoTest : public QObject {
    Q_OBJECT

    // Fills the dialog's fields that are named in `values` and presses the button.
    static void answerDialog(const QMap<QString, QString>& values, const char* button = "btnOK") {
        // values and button are captured by copy because the callback runs later, after
        // answerDialog has returned.
        OnNextModal([values, button](QWidget* d) {
            for (auto it = values.begin(); it != values.end(); ++it) {
                // The title is an editable combo box and is set through its edit text; every other
                // named field is a line edit. A misspelled key would make findChild return null.
                if (it.key() == "ComboBoxClientTitle") {
                    d->findChild<QComboBox*>(it.key())->setEditText(it.value());
                } else {
                    d->findChild<QLineEdit*>(it.key())->setText(it.value());
                }
            }
            d->findChild<QPushButton*>(button)->click();
        });
    }

private slots:
    void okStoresTrimmedValuesAndMarksTheChange() {
        MainScreen s;
        AddThroughDialog(s, {"Visa", 18, 1000, 40});
        s.form().SavePlanAs(); // a name for the plan ...
        answerDialog({{"ComboBoxClientTitle", "Dr."},
                      {"EditClientFName", "  John  "},
                      {"EditClientLName", "Public"},
                      {"EditClientLine4", "  Springfield"}});
        s.dialogs->answerFile(s.env.filePath("p.qnta"));
        QVERIFY(s.form().SavePlanAs());
        s.find<QAction>("menuClientInfo")->trigger();
        const quenta::ClientInfo& c = s.context.g.Client;
        QCOMPARE(c.ClientTitle, std::string("Dr.")); // typed freely
        QCOMPARE(c.ClientFirstName, std::string("John"));
        QCOMPARE(c.ClientLastName, std::string("Public"));
        QCOMPARE(c.ClientLine4, std::string("Springfield"));
        // OK with changed values sets both the client-info flag and the plan's modified flag. The
        // stored strings are the trimmed ones, and the title keeps text that is not in its list.
        QVERIFY(s.context.g.ClientInfoChanged);
        QVERIFY(s.context.g.PlanModified);

        // Reopened, the dialog shows the trimmed values; OK without changes changes nothing.
        s.form().SavePlan();
        QString shown;
        OnNextModal([&](QWidget* d) {
            shown = d->findChild<QLineEdit*>("EditClientFName")->text();
            d->findChild<QPushButton*>("btnOK")->click();
        });
        s.find<QAction>("menuClientInfo")->trigger();
        QCOMPARE(shown, QStringLiteral("John"));
        QVERIFY(!s.context.g.ClientInfoChanged);
        QVERIFY(!s.context.g.PlanModified);
    }

    void cancelStoresNothing() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        quenta::Globals g;
        g.Client.ClientLastName = "Smith";
        answerDialog({{"EditClientLName", "Jones"}}, "btnCancel");
        // Cancel makes ShowClientInfoDialog return false and leaves both the stored last name and
        // the changed flag as they were.
        QVERIFY(!ShowClientInfoDialog(g));
        QCOMPARE(g.Client.ClientLastName, std::string("Smith"));
        QVERIFY(!g.ClientInfoChanged);
    }

    void titleListAndLimits() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        quenta::Globals g;
        QStringList titles;
        int limit = 0;
        OnNextModal([&](QWidget* d) {
            auto* title = d->findChild<QComboBox*>("ComboBoxClientTitle");
            for (int i = 0; i < title->count(); ++i) {
                titles << title->itemText(i);
            }
            auto* line2 = d->findChild<QLineEdit*>("EditClientLine2");
            limit = line2->maxLength();
            // "A" is typed, then a character a plan file cannot hold, then "B". The middle
            // character is dropped with one beep, so the field ends as "AB".
            QTest::keyClicks(line2, "A");
            QTest::sendKeyEvent(QTest::Press, line2, Qt::Key_unknown, QStringLiteral("\u4E2D"),
                                Qt::NoModifier); // not storable in a plan file
            QTest::keyClicks(line2, "B");
            QCOMPARE(line2->text(), QStringLiteral("AB"));
            d->findChild<QPushButton*>("btnOK")->click();
        });
        QVERIFY(ShowClientInfoDialog(g));
        // The list starts with an empty entry, which stands for no title.
        QCOMPARE(titles, (QStringList{"", "Mr.", "Ms.", "Mrs.", "Mr. & Mrs."}));
        QCOMPARE(limit, 80);
        QCOMPARE(g.Client.ClientLine2, std::string("AB"));
        QCOMPARE(dialogs->beeps(), 1);
    }

    // answer is the button to press. goOn is what ClientInfoBeforePrint must return. The rows show
    // that the dialog opens when the preference is on or when the last name is empty, and that
    // only Cancel stops printing.
    void beforePrint_data() {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<bool>("alwaysView");
        QTest::addColumn<QString>("answer"); // "" when no dialog may appear
        QTest::addColumn<bool>("goOn");
        QTest::newRow("named, preference off") << "Public" << false << "" << true;
        QTest::newRow("named, preference on, OK") << "Public" << true << "btnOK" << true;
        QTest::newRow("named, preference on, Cancel") << "Public" << true << "btnCancel" << false;
        QTest::newRow("no name, OK with none") << "" << false << "btnOK" << true;
    }
    void beforePrint() {
        QFETCH(QString, lastName);
        QFETCH(bool, alwaysView);
        QFETCH(QString, answer);
        QFETCH(bool, goOn);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        quenta::Globals g;
        g.Client.ClientLastName = lastName.toStdString();
        g.ViewClientInfoOnPrint = alwaysView;
        bool shown = false;
        // A callback is queued only when a dialog is expected, and shown is then compared against
        // that expectation.
        if (!answer.isEmpty()) {
            OnNextModal([&](QWidget* d) {
                shown = true;
                d->findChild<QPushButton*>(answer)->click();
            });
        }
        QCOMPARE(ClientInfoBeforePrint(g), goOn);
        QCOMPARE(shown, !answer.isEmpty());
    }
};

QTEST_MAIN(ClientInfoTest)
#include "ClientInfoDialogTest.moc"
