#include "core/files/CreditorImport.h"
#include "planner/dialogs/AboutBox.h"
#include "planner/dialogs/ClientInfoDialog.h"
#include "planner/dialogs/CreditorDialog.h"
#include "planner/dialogs/CsvImportDialog.h"
#include "planner/dialogs/InterestRateDialog.h"
#include "planner/dialogs/LargePaymentQuestion.h"
#include "planner/dialogs/WholeNumberDialog.h"
#include "planner/screens/CalculatorScreen.h"
#include "planner/screens/CompareStrategiesScreen.h"
#include "planner/screens/DebtAnalysisScreen.h"
#include "planner/screens/DebtReductionScreen.h"
#include "tests/gui/AccessibleNames.h"
#include "tests/planner/support/PlannerTestSupport.h"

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
        QStringList problems;
        for (const Window& w : windows) {
            const QStringList unnamed = ControlsWithoutAccessibleName(w.widget);
            if (!unnamed.isEmpty()) {
                problems << w.name + QStringLiteral(": ") + unnamed.join(", ");
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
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

    void everyControlOfTheWorkScreensHasAName() {
        MainScreen s;
        s.dialogs->answerFile(WritePlan(s.env.filePath("plan.qnta"), PlanWithCreditors(3)));
        s.form().OpenPlan();
        const quenta::PlanRecord plan = PlanWithCreditors(3);
        TFrmNewTavixIt reduction(plan, s.context.g, {});
        TWhatif analysis(plan, 1, s.context.g, {});
        CompareStrategiesScreen compare(s.context.g, {});
        const quenta::CreditorImport rows = quenta::ReadCreditorImport(
            "Name,APR,Balance,Payment\nVisa,19.9,1200,40\n", 0, quenta::ImportMode::Append);
        CsvImportDialog import(QStringLiteral("creditors.csv"), rows, 0);
        checkAllNamed({{"debt reduction", &reduction},
                       {"debt analysis", &analysis},
                       {"compare strategies", &compare},
                       {"import preview", &import}});
        // Each calculator shows its own captions on the same fields.
        for (int calculator = 1; calculator <= 7; ++calculator) {
            TCalcMgrForm form(s.context.g, calculator, {});
            checkAllNamed({{QStringLiteral("calculator %1").arg(calculator), &form}});
        }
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
