// The main screen's caseload command: File -> Open Caseload Folder... opens the caseload window
// over a folder of plans; a plan chosen there opens here, after the usual question.
#include "core/caseload/CaseloadPrefs.h"
#include "planner/main-screen/MainScreen.h"
#include "planner/program/QtText.h"
#include "planner/screens/CaseloadWindow.h"
#include "platform/DialogService.h"
#include "ui_MainScreen.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// The report printer: tavixcli beside the program (installed), or in the build tree's cli/.
std::vector<std::string> PrintCommand() {
    // Tries the program's own folder first, then the build tree's cli folder, and returns the
    // canonical path followed by "print"; an empty list means neither candidate is an executable
    // file.
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(QStringLiteral("tavixcli")),
                                     here.filePath(QStringLiteral("../cli/tavixcli"))}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable()) {
            return {S(info.canonicalFilePath()), "print"};
        }
    }
    return {};
}

} // namespace

void TMainForm::setUpCaseloadMenu() {
    menuCaseload = new QAction(QStringLiteral("Open &Caseload Folder..."), this);
    menuCaseload->setObjectName(QStringLiteral("menuCaseload"));
    menuCaseload->setStatusTip(QStringLiteral("Lists every client plan of a folder"));
    // Placed right after Open.
    const QList<QAction*> actions = ui->menuFile->actions();
    // indexOf gives -1 when Open is not in the File menu; then, as when Open is the last entry,
    // the null "before" action makes insertAction append at the end.
    const qsizetype at = actions.indexOf(menuOpen);
    ui->menuFile->insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr,
                               menuCaseload);
    connect(menuCaseload, &QAction::triggered, this, &TMainForm::menuCaseloadClick);
}

void TMainForm::menuCaseloadClick() {
    // Only one caseload window exists at a time: a second click brings the open one to the front
    // instead of asking for a folder again.
    if (caseloadWindow_ != nullptr) {
        caseloadWindow_->show();
        caseloadWindow_->raise();
        caseloadWindow_->activateWindow();
        return;
    }
    // An empty remembered folder falls back to the current plan folder as the dialog's starting
    // point.
    const std::string last = quenta::LastCaseloadFolder(ctx_.g.PathsIniName);
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open Caseload Folder");
    request.initialFolder = Q(last.empty() ? ctx_.g.CurrentDir : last);
    request.chooseFolder = true;
    request.fileMustExist = true;
    const auto folder = platform::Dialogs().openFile(request);
    if (!folder) {
        return;
    }
    CaseloadWindow::Settings s;
    s.currencySymbol = ctx_.g.CurrencySymbol;
    s.wealthRate = ctx_.g.WealthRate;
    s.pathsIni = ctx_.g.PathsIniName;
    s.initialFolder = ctx_.g.CurrentDir;
    s.printCommand = PrintCommand();
    caseloadWindow_ = new CaseloadWindow(
        s, [this](const QString& path) { openPlanFromCaseload(path); }, this);
    // The window deletes itself when closed, and the destroyed handler clears the pointer, so the
    // next click builds a fresh window instead of touching a deleted one.
    caseloadWindow_->setAttribute(Qt::WA_DeleteOnClose);
    connect(caseloadWindow_, &QObject::destroyed, this, [this] { caseloadWindow_ = nullptr; });
    caseloadWindow_->show();
    caseloadWindow_->openFolder(*folder);
}

void TMainForm::openPlanFromCaseload(const QString& path) {
    // The main screen comes forward first, so the save question and any messages from OpenPlanFile
    // appear over the caseload window.
    raise();
    activateWindow();
    OpenPlanFile(path);
}
