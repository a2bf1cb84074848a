// The main screen's plan file commands: New, Open, Save, Save As, Delete, and the question
// asked before a changed plan is left.
#include "core/files/AppPaths.h"
#include "core/files/ExtendedPlanFile.h"
#include "core/files/FileIo.h"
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

// Every kind of plan file at first, so that none is hidden by the dialog's first choice.
const QString kOpenFilter = QStringLiteral(
    "Plan files (*.qnta *.qntx *.tvx)|*.qnta;*.qntx;*.tvx|Quenta Pro files (*.qnta)|*.qnta|"
    "Quenta Pro plans with events (*.qntx)|*.qntx|Tavix Pro files (*.tvx)|*.tvx");
const QString kSaveFilter = QStringLiteral("Quenta Pro Files (*.qnta)|*.qnta");
// Save As of a plan with events (or of an extended plan file): the extended file first.
const QString kExtendedSaveFilter =
    QStringLiteral("Quenta Pro plans with events (*.qntx)|*.qntx|Quenta Pro Files (*.qnta)|*.qnta");

QString Lower(const fs::path& path) {
    return Q(path.extension().string()).toLower();
}

bool IsExtended(const std::string& planFileName) {
    return !planFileName.empty() && quenta::HasExtendedPlanExtension(planFileName);
}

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

// The chosen name with the extension ".qnta" or ".qntx" exactly: ".qntx" when the name ends
// so, ".qnta" when it names a plan file of the record alone, else the one `extended` says.
std::string WithPlanExtension(const QString& chosen, bool extended) {
    fs::path path(S(chosen));
    const QString extension = Lower(path);
    if (extension == QLatin1String(".qntx")) {
        extended = true;
    } else if (extension == QLatin1String(".qnta") || extension == QLatin1String(".tvx")) {
        extended = false;
    }
    const char* wanted = extended ? ".qntx" : ".qnta";
    if (path.extension() != wanted) {
        path.replace_extension(wanted);
    }
    return path.string();
}

// Whether the file is an extended plan file, by its name or its first bytes.
bool LooksExtended(const QString& path) {
    if (quenta::HasExtendedPlanExtension(S(path))) {
        return true;
    }
    try {
        return quenta::LooksLikeExtendedPlan(quenta::ReadFilePrefix(
            S(path), quenta::kMimeTypeOffset + quenta::kExtendedPlanMimeType.size()));
    } catch (const std::exception&) {
        return false;
    }
}

QString EventsCountText(std::size_t n) {
    return n == 1 ? QStringLiteral("1 event") : QString::number(n) + QStringLiteral(" events");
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

    quenta::ExtendedPlan plan;
    try {
        plan = quenta::ReadPlanDocument(S(path));
    } catch (const std::system_error& e) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
        return;
    } catch (const std::exception& e) {
        if (LooksExtended(path)) {
            // The reader names the file and what is wrong with it.
            platform::Dialogs().messageBox(platform::MessageKind::Warning, Q(e.what()),
                                           platform::ButtonOk);
            return;
        }
        platform::Dialogs().messageBox(platform::MessageKind::Warning,
                                       QStringLiteral("The file ") + path.toLower() +
                                           QStringLiteral(" is not a Quenta Pro plan file."),
                                       platform::ButtonOk);
        return;
    }

    clearUsedRows();
    g.PlanBuffer = plan.record;
    g.Events = std::move(plan.events);
    quenta::SortEvents(g.Events);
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
    if (!g.Events.empty() && !IsExtended(g.PlanFileName)) {
        // The plan's file holds the record alone: the events need a file of their own kind,
        // and the old file is not overwritten without them.
        g.SaveCompleted = false;
        return saveUnderNewName(
            QStringLiteral("Save Plan with Events As"),
            Q(quenta::ExtendedPlanPathFor(ProposedSaveName(g.PlanFileName).toStdString())
                  .string()));
    }
    if (!writePlan()) {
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
    return saveUnderNewName(QStringLiteral("Save File As"), ProposedSaveName(g.PlanFileName));
}

bool TMainForm::saveUnderNewName(const QString& title, const QString& proposal) {
    quenta::Globals& g = ctx_.g;
    const bool extended = !g.Events.empty() || IsExtended(g.PlanFileName);
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = extended ? kExtendedSaveFilter : kSaveFilter;
    request.defaultExtension = extended ? QStringLiteral("qntx") : QStringLiteral("qnta");
    request.confirmOverwrite = true;
    request.initialFolder = Q(g.CurrentDir);
    request.fileName = proposal;
    std::string target;
    bool dropEvents = false;
    for (;;) {
        const auto chosen = platform::Dialogs().saveFile(request);
        if (!chosen) {
            return false;
        }
        target = WithPlanExtension(*chosen, extended);
        if (g.Events.empty() || quenta::HasExtendedPlanExtension(target)) {
            break;
        }
        const QString question =
            QStringLiteral("The plan's ") + EventsCountText(g.Events.size()) +
            QStringLiteral(" cannot be kept in this format. Save without ") +
            (g.Events.size() == 1 ? QStringLiteral("it?") : QStringLiteral("them?"));
        if (platform::Dialogs().messageBox(platform::MessageKind::Confirmation, question,
                                           platform::ButtonYes | platform::ButtonNo) ==
            platform::ButtonYes) {
            dropEvents = true;
            break;
        }
        request.fileName = *chosen; // No: back to the file dialog
    }
    const std::string previous = std::exchange(g.PlanFileName, target);
    quenta::PlanEvents events = g.Events;
    if (dropEvents) {
        g.Events.clear();
    }
    if (!writePlan()) {
        if (dropEvents) {
            // Nothing was saved: the plan keeps its events and the name it had.
            g.Events = std::move(events);
            g.PlanFileName = previous;
        }
        return false;
    }
    ShowFileName();
    ShowEventCount();
    quenta::ClearModified(g);
    g.SaveCompleted = true;
    rememberPlanFolder(Q(target));
    return true;
}

bool TMainForm::writePlan() {
    quenta::Globals& g = ctx_.g;
    quenta::StoreTableInRecord(g);
    if (!IsExtended(g.PlanFileName)) {
        return runFileStep([&] { quenta::WritePlanFile(g.PlanFileName, g.PlanBuffer); });
    }
    // An event the plan can no longer take (its start moved after it, its creditor renamed
    // by an import) would make the file unreadable: it is not written.
    if (const auto fault = quenta::EventsFault(g.Events, g.PlanBuffer)) {
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            QStringLiteral("The plan cannot be saved with its events.\n\n") + Q(*fault) +
                QStringLiteral("\n\nChange or delete the event in Plan, Events."),
            platform::ButtonOk);
        return false;
    }
    return runFileStep([&] {
        quenta::WriteExtendedPlanFile(g.PlanFileName, quenta::ExtendedPlan{g.PlanBuffer, g.Events});
    });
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
