#pragma once
#include "core/plan/PlanRecord.h"
#include "planner/main-screen/MainScreen.h"
#include "planner/program/PlannerContext.h"
#include "platform/ScriptedDialogService.h"
#include "tests/gui/ModalDialogs.h"

#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QLineEdit;
class QWidget;

// A scripted dialog service in place for the lifetime of the object.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    platform::ScriptedDialogService* operator->() { return service_; }
    platform::ScriptedDialogService& operator*() { return *service_; }

private:
    platform::ScriptedDialogService* service_;
    std::unique_ptr<platform::DialogService> previous_;
};

// A fresh data folder (XDG_DATA_HOME) and a fixed today (15 June 2024).
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray previousXdg_;
};

// The main screen over a fresh environment, with scripted dialogs.
struct MainScreen {
    MainScreen();
    ~MainScreen();
    TMainForm& form() { return *form_; }
    template <class T> T* find(const char* name);
    int beeps() { return dialogs->beeps(); }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    PlannerContext context;
    std::unique_ptr<TMainForm> form_;
};

// Types text into a field key by key, as a user would.
void TypeInto(QLineEdit* field, const QString& text);

struct TestCreditor {
    QString name;
    double apr;
    double balance;
    double payment;
    bool loan = false;
};
// Adds a creditor through the Add button and the creditor dialog.
void AddThroughDialog(MainScreen& screen, const TestCreditor& c);
// A plan record with `count` creditors named C1.. (balances 1000 x i, payments 50 x i).
quenta::PlanRecord PlanWithCreditors(int count);
// Writes the plan to a file in the folder and returns its path.
QString WritePlan(const QString& path, const quenta::PlanRecord& plan);

template <class T> T* MainScreen::find(const char* name) {
    return form_->findChild<T*>(QString::fromLatin1(name));
}
