// The main screen's plan file commands: New, Open, Save, Save As, Delete, and the question
// asked before a changed plan is left.
#include "core/files/AppPaths.h"
#include "planner/main-screen/CreditorGrid.h"
#include "planner/main-screen/MainScreen.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

const QString kOpenFilter =
    QStringLiteral("Quenta Pro files (*.qnta)|*.qnta|Tavix Pro files (*.tvx)|*.tvx");
const QString kSaveFilter = QStringLiteral("Quenta Pro Files (*.qnta)|*.qnta");

// The name Save As proposes: the plan's own, without ".tvx" in its file name.
QString ProposedSaveName(const std::string& planFileName) {
    if (planFileName.empty()) {
        return {};
    }
    const QFileInfo info(Q(planFileName));
    QString name = info.fileName();
    name.remove(QStringLiteral(".tvx"), Qt::CaseInsensitive);
    return QDir(info.path()).filePath(name);
}

// The chosen name with the extension ".qnta" exactly.
std::string WithPlanExtension(const QString& chosen) {
    fs::path path(S(chosen));
    if (path.extension() != ".qnta") {
        path.replace_extension(".qnta");
    }
    return path.string();
}

} // namespace

bool TMainForm::runFileStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
        return false;
    }
}

void TMainForm::rememberPlanFolder(const QString& filePath) {
    quenta::SetPlanFolder(ctx_.g, S(QFileInfo(filePath).absolutePath()));
    // A paths.ini that cannot be written is reported; the command itself goes on.
    runFileStep([this] { quenta::SavePaths(ctx_.g); });
}

TMainForm::SaveAnswer TMainForm::QuerySaveChanges(bool withSound) {
    const quenta::Globals& g = ctx_.g;
    if (!g.PlanModified || g.CreditorCount <= 0) {
        return SaveAnswer::NoQuestion;
    }
    if (withSound) {
        platform::Dialogs().warningSound();
    }
    const QString text =
        g.PlanFileName.empty()
            ? QStringLiteral("Changes have been made.  Do you wish to save these changes?")
            : QStringLiteral("Save changes to ") + Q(fs::path(g.PlanFileName).filename().string()) +
                  QLatin1Char('?');
    switch (platform::Dialogs().messageBox(platform::MessageKind::Information, text,
                                           platform::ButtonYes | platform::ButtonNo |
                                               platform::ButtonCancel)) {
    case platform::ButtonYes:
        return SavePlan() ? SaveAnswer::Saved : SaveAnswer::NotSaved;
    case platform::ButtonNo:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

void TMainForm::clearUsedRows() {
    const int n = std::clamp(ctx_.g.CreditorCount, 0, quenta::kMaxCreditors);
    for (int row = 0; row < n; ++row) {
        sgridCreditorInfo->clearRow(row);
    }
    selectRowQuietly(0);
}

void TMainForm::NewPlan() {
    quenta::Globals& g = ctx_.g;
    g.SaveCompleted = true;
    const SaveAnswer answer = QuerySaveChanges(true);
    if (answer == SaveAnswer::Cancel || answer == SaveAnswer::NotSaved) {
        return;
    }
    clearUsedRows();
    g.PlanBuffer = quenta::PlanRecord{}; // a new plan carries nothing of the last one
    quenta::InitPlanRecord(g.PlanBuffer);
    quenta::ResetPlanState(g);
    ShowPlanSettings();
    ShowTotals();
    FixStartYear();
    ShowFileName();
    quenta::ClearModified(g);
    DisablePlanButtons();
}

void TMainForm::OpenPlan() {
    quenta::Globals& g = ctx_.g;
    if (QuerySaveChanges(true) == SaveAnswer::Cancel) {
        return;
    }
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open File");
    request.filter = kOpenFilter;
    request.initialFolder = Q(g.CurrentDir);
    request.fileMustExist = true;
    const auto picked = platform::Dialogs().openFile(request);
    if (!picked) {
        return;
    }
    openChosenPlan(*picked);
}

void TMainForm::OpenPlanFile(const QString& path) {
    if (QuerySaveChanges(true) == SaveAnswer::Cancel) {
        return;
    }
    openChosenPlan(path);
}

void TMainForm::OpenPlanFileWhenFree(const QString& path) {
    pendingPlan_ = path; // a later request replaces one still waiting
    QTimer::singleShot(0, this, &TMainForm::openPendingPlan);
}

void TMainForm::openPendingPlan() {
    if (pendingPlan_.isEmpty()) {
        return;
    }
    // A modal dialog or screen works on the plan (or asks about it): wait until it is closed.
    if (openingPendingPlan_ || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
        QTimer::singleShot(200, this, &TMainForm::openPendingPlan);
        return;
    }
    const QString path = std::exchange(pendingPlan_, QString());
    openingPendingPlan_ = true;
    OpenPlanFile(path);
    openingPendingPlan_ = false;
}

void TMainForm::openChosenPlan(const QString& path) {
    quenta::Globals& g = ctx_.g;
    rememberPlanFolder(path);

    quenta::PlanRecord record;
    try {
        record = quenta::ReadPlanFile(S(path));
    } catch (const std::system_error& e) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
        return;
    } catch (const std::exception&) {
        platform::Dialogs().messageBox(platform::MessageKind::Warning,
                                       QStringLiteral("The file ") + path.toLower() +
                                           QStringLiteral(" is not a Quenta Pro plan file."),
                                       platform::ButtonOk);
        return;
    }

    clearUsedRows();
    g.PlanBuffer = record;
    g.PlanFileName = S(path);
    quenta::LoadTableFromRecord(g);
    // A damaged count is held to what the table can show.
    g.CreditorCount = std::clamp(g.CreditorCount, 0, quenta::kMaxCreditors);
    FixStartYear();
    ShowPlanSettings();
    quenta::ShowTableInGrid(g, *gridText_);
    ShowTotals();
    ShowFileName();
    quenta::ClearModified(g);
    EnablePlanButtons();
}

bool TMainForm::SavePlan() {
    quenta::Globals& g = ctx_.g;
    if (g.CreditorCount <= 0) {
        platform::Dialogs().beep();
        platform::Dialogs().messageBox(platform::MessageKind::Error,
                                       QStringLiteral("There are no records to save at this time."),
                                       platform::ButtonOk);
        return false;
    }
    if (g.PlanFileName.empty()) {
        return SavePlanAs();
    }
    quenta::StoreTableInRecord(g);
    if (!runFileStep([&] { quenta::WritePlanFile(g.PlanFileName, g.PlanBuffer); })) {
        return false;
    }
    ShowFileName();
    quenta::ClearModified(g);
    return true;
}

bool TMainForm::SavePlanAs() {
    quenta::Globals& g = ctx_.g;
    if (g.CreditorCount <= 0) {
        platform::Dialogs().beep();
        platform::Dialogs().messageBox(platform::MessageKind::Error,
                                       QStringLiteral("There are no records to save."),
                                       platform::ButtonOk);
        return false;
    }
    g.SaveCompleted = false;
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Save File As");
    request.filter = kSaveFilter;
    request.defaultExtension = QStringLiteral("qnta");
    request.confirmOverwrite = true;
    request.initialFolder = Q(g.CurrentDir);
    request.fileName = ProposedSaveName(g.PlanFileName);
    const auto chosen = platform::Dialogs().saveFile(request);
    if (!chosen) {
        return false;
    }
    g.PlanFileName = WithPlanExtension(*chosen);
    quenta::StoreTableInRecord(g);
    if (!runFileStep([&] { quenta::WritePlanFile(g.PlanFileName, g.PlanBuffer); })) {
        return false;
    }
    ShowFileName();
    quenta::ClearModified(g);
    g.SaveCompleted = true;
    rememberPlanFolder(*chosen);
    return true;
}

void TMainForm::DeletePlanFile() {
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Delete File");
    request.filter = kOpenFilter;
    request.initialFolder = Q(ctx_.g.CurrentDir);
    request.fileMustExist = true;
    const auto picked = platform::Dialogs().openFile(request);
    if (!picked) {
        return;
    }
    platform::Dialogs().beep();
    const QString question =
        QStringLiteral("Are you sure you want to delete ") + QFileInfo(*picked).fileName();
    if (platform::Dialogs().messageBox(platform::MessageKind::Warning, question,
                                       platform::ButtonYes | platform::ButtonCancel) !=
        platform::ButtonYes) {
        return;
    }
    rememberPlanFolder(*picked);
    std::error_code ec;
    if (!fs::remove(S(*picked), ec) && ec) {
        platform::Dialogs().messageBox(platform::MessageKind::Error,
                                       *picked + QStringLiteral(": ") + Q(ec.message()),
                                       platform::ButtonOk);
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Leaving is refused when the user cancels, and when a save the user asked for did not
    // happen (Save As cancelled, or the file could not be written).
    const SaveAnswer answer = QuerySaveChanges(false);
    if (answer == SaveAnswer::Cancel || answer == SaveAnswer::NotSaved) {
        event->ignore();
        return;
    }
    event->accept();
}
