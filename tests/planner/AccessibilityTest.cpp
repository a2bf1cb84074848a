#include "../gui/AccessibleNames.h"
#include "AboutBox.h"
#include "ClientInfo.h"
#include "Getinfo1.h"
#include "Getint.h"
#include "Largepmt.h"
#include "PlannerTestSupport.h"
#include "SetInt.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

// Every screen and dialog of the planner as a screen reader sees it: each control has a
// name, and each entry field is named by the label in front of it.
class AccessibilityTest : public QObject {
    Q_OBJECT

    struct Window {
        QString name;
        QWidget* widget;
    };

    static void checkAllNamed(const QList<Window>& windows) {
        for (const Window& w : windows) {
            QVERIFY2(ControlsWithoutAccessibleName(w.widget).isEmpty(),
                     qPrintable(w.name + QStringLiteral(": ") +
                                ControlsWithoutAccessibleName(w.widget).join(", ")));
        }
    }

private slots:
    void everyControlHasAName() {
        MainScreen s;
        TLargePayment largePayment;
        TSetInterest interest(s.context);
        TDlgClientInfo clientInfo(s.context.g);
        TAboutBox about;
        TGetIntDlg whole(QStringLiteral("Plus Amount"), QStringLiteral("Enter a number"), 4, 5);
        checkAllNamed({{"main screen", &s.form()},
                       {"creditor dialog", s.form().creditorDialog()},
                       {"large payment", &largePayment},
                       {"interest rate", &interest},
                       {"client information", &clientInfo},
                       {"about box", &about},
                       {"whole number", &whole}});
    }

    // The creditor dialog's fields carry their captions, so that a screen reader (and the
    // accessibility test of the program) finds "Current Balance" and types into it.
    void creditorFieldsAreNamedByTheirLabels() {
        MainScreen s;
        const QStringList expected{"Creditor Name", "Annual Percentage Rate", "Current Balance",
                                   "Monthly Payment"};
        QStringList names;
        for (QLineEdit* field : s.form().creditorDialog()->findChildren<QLineEdit*>()) {
            names << QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
        }
        names.sort();
        QStringList sorted = expected;
        sorted.sort();
        QCOMPARE(names, sorted);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
