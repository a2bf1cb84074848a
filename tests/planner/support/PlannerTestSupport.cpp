/*
 * Builds a planner main window over a temporary data folder, a fixed today and a scripted dialog
 * service, and adds helpers that drive the creditor dialog and write plan files. MainScreen's
 * members are built in declaration order (env, dialogs, context, then the form), so the folder,
 * the date and the dialog service are in place before the form exists. Its destructor hides and
 * drops the form first; only then are context, dialogs and env destroyed, in reverse order.
 * ScriptedDialogs and TestEnvironment each restore what they replaced when they go, so they must
 * be destroyed in the reverse order of their creation.
 */
#include "tests/planner/support/PlannerTestSupport.h"

#include "core/plan/Clock.h"
#include "core/plan/PlanState.h"
#include "planner/dialogs/CreditorDialog.h"
#include "planner/main-screen/MainScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

ScriptedDialogs::ScriptedDialogs() {
    auto service = std::make_unique<platform::ScriptedDialogService>();
    // Keeps a raw pointer before ownership moves into the service slot; the service replaced there
    // comes back as previous_ and is put back by the destructor.
    service_ = service.get();
    previous_ = platform::InstallDialogService(std::move(service));
}

ScriptedDialogs::~ScriptedDialogs() {
    platform::InstallDialogService(std::move(previous_));
}

// dir_ is declared first, so the temporary folder already exists when the old XDG_DATA_HOME is
// saved and the variable is pointed at it.
TestEnvironment::TestEnvironment() : previousXdg_(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", dir_.path().toLocal8Bit());
    quenta::SetTodaySource([] { return quenta::YearMonthDay{2024, 6, 15}; });
}

TestEnvironment::~TestEnvironment() {
    quenta::ResetTodaySource();
    qputenv("XDG_DATA_HOME", previousXdg_);
}

MainScreen::MainScreen() {
    InitialiseContext(context);
    form_ = std::make_unique<TMainForm>(context);
    form_->show();
    // Makes the form the active window so that focus and key events sent by the tests reach it.
    QApplication::setActiveWindow(form_.get());
}

MainScreen::~MainScreen() {
    form_->hide();
    form_.reset();
}

void TypeInto(QLineEdit* field, const QString& text) {
    for (const QChar c : text) {
        // Sends one key click per character so the field handles each key as typing would, unlike
        // setText.
        QTest::keyClick(field, c.toLatin1());
    }
}

void AddThroughDialog(MainScreen& screen, const TestCreditor& c) {
    // The creditor is captured by value, so the action keeps its own copy for when the modal
    // dialog opens during the Add click.
    OnNextModal([c](QWidget* dialog) {
        const auto set = [dialog](const char* name, const QString& text) {
            auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
            field->setText(text);
        };
        set("EditName", c.name);
        set("EditApr", QString::number(c.apr, 'f', 2));
        set("EditBal", QString::number(c.balance, 'f', 2));
        set("EditPmt", QString::number(c.payment, 'f', 2));
        dialog->findChild<QRadioButton*>(c.loan ? "rbLoanMortgage" : "rbCreditCard")
            ->setChecked(true);
        // Clicking OK closes the modal dialog, which lets the btnAdd click below return.
        dialog->findChild<QPushButton*>("btnOK")->click();
    });
    screen.find<QPushButton>("btnAdd")->click();
}

quenta::PlanRecord PlanWithCreditors(int count) {
    quenta::PlanRecord r;
    quenta::InitPlanRecord(r);
    // Every generated plan starts in March 2023; with count 2 it holds C1 (APR 10, balance 1000,
    // payment 50) and C2 (APR 11, balance 2000, payment 100).
    r.setStartMonth(3);
    r.setStartYear(2023);
    r.setCount(count);
    for (int i = 0; i < count; ++i) {
        r.setName(i, "C" + std::to_string(i + 1));
        r.setApr(i, quenta::DoubleToReal6(10.0 + i));
        r.setBalance(i, quenta::DoubleToReal6(1000.0 * (i + 1)));
        r.setPayment(i, quenta::DoubleToReal6(50.0 * (i + 1)));
        r.setMinPayment(i, quenta::DoubleToReal6(15.0));
        r.setPayRatio(i, quenta::DoubleToReal6(0.05));
        r.setKind(i, 1);
    }
    return r;
}

QString WritePlan(const QString& path, const quenta::PlanRecord& plan) {
    quenta::WritePlanFile(path.toStdString(), plan);
    return path;
}
