/*
 * Adds the CSV import and export commands to the main window's Tools menu and runs them against
 * the form's plan. An import reads the file once and parses it both for appending and for
 * replacing. CsvImportDialog then picks one, which is applied through the text grid before the
 * form is told. Each export builds its text first, then asks for a file named after the plan and
 * writes it; the schedule exports compute the payoff on a copy of the plan. The export items are
 * enabled only while the plan has creditors, checked each time the menu opens.
 */
#include "planner/main-screen/CsvTransfer.h"

#include "core/files/CreditorImport.h"
#include "core/files/FileIo.h"
#include "core/payoff/ReductionModel.h"
#include "core/plan/PlanLoading.h"
#include "planner/dialogs/CsvImportDialog.h"
#include "planner/main-screen/MainScreen.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"

#include <QFileInfo>
#include <QMenu>

#include <filesystem>

namespace {

const QString kCsvFilter = QStringLiteral("CSV files|*.csv;*.txt|All files|*");

void ShowError(const QString& text) {
    platform::Dialogs().messageBox(platform::MessageKind::Error, text, platform::ButtonOk);
}

} // namespace

CsvTransfer::CsvTransfer(TMainForm& form, quenta::TextGrid& grid, QMenu* tools)
    : QObject(&form), form_(form), grid_(grid) {
    const auto add = [tools](const QString& caption, const char* name) {
        QAction* action = tools->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    menuImportCreditors = add(QStringLiteral("Import Creditors (CSV)..."), "menuImportCreditors");
    tools->addSeparator();
    menuExportCreditors = add(QStringLiteral("Export Creditors (CSV)..."), "menuExportCreditors");
    menuExportPayments =
        add(QStringLiteral("Export Payment Schedule (CSV)..."), "menuExportPayments");
    menuExportBalances =
        add(QStringLiteral("Export Balance Schedule (CSV)..."), "menuExportBalances");
    connect(menuImportCreditors, &QAction::triggered, this, &CsvTransfer::menuImportCreditorsClick);
    connect(menuExportCreditors, &QAction::triggered, this, &CsvTransfer::menuExportCreditorsClick);
    connect(menuExportPayments, &QAction::triggered, this, &CsvTransfer::menuExportPaymentsClick);
    connect(menuExportBalances, &QAction::triggered, this, &CsvTransfer::menuExportBalancesClick);
    connect(tools, &QMenu::aboutToShow, this, &CsvTransfer::toolsMenuAboutToShow);
    // Called once here so the items are in the right state before the menu first opens.
    toolsMenuAboutToShow();
}

void CsvTransfer::toolsMenuAboutToShow() {
    const bool any = form_.globals().CreditorCount > 0;
    menuExportCreditors->setEnabled(any);
    menuExportPayments->setEnabled(any);
    menuExportBalances->setEnabled(any);
}

void CsvTransfer::menuImportCreditorsClick() {
    quenta::Globals& g = form_.globals();
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Import Creditors");
    request.filter = kCsvFilter;
    request.initialFolder = Q(g.CurrentDir);
    request.fileMustExist = true;
    const auto chosen = platform::Dialogs().openFile(request);
    if (!chosen) {
        return;
    }
    const QString fileName = QFileInfo(*chosen).fileName();
    std::string bytes;
    std::optional<quenta::CreditorImport> forAppend;
    std::optional<quenta::CreditorImport> forReplace;
    try {
        // One byte more than the limit is read, so a file longer than kMaxCsvBytes can be told
        // apart from one exactly at the limit.
        bytes = quenta::ReadFilePrefix(std::filesystem::path(S(*chosen)), quenta::kMaxCsvBytes + 1);
        // Append numbers the new creditors after the current CreditorCount, while replace starts
        // from 0. Both are parsed before the preview, so either choice can be applied without
        // reading the file again.
        forAppend = quenta::ReadCreditorImport(bytes, g.CreditorCount, quenta::ImportMode::Append);
        forReplace = quenta::ReadCreditorImport(bytes, 0, quenta::ImportMode::Replace);
    } catch (const quenta::CsvRefusal& e) {
        ShowError(QStringLiteral("The file ") + fileName +
                  QStringLiteral(" cannot be imported.\n\n") + Q(e.what()));
        return;
    } catch (const std::exception& e) {
        ShowError(Q(e.what()));
        return;
    }
    // Both optionals hold values here, since the try block either set both or returned.
    CsvImportDialog preview(fileName, *forAppend, *forReplace, g.CreditorCount, &form_);
    preview.exec();
    if (preview.choice() == CsvImportDialog::Choice::Cancel) {
        return;
    }
    const bool replace = preview.choice() == CsvImportDialog::Choice::Replace;
    // ApplyCreditorImport gets the plan and the grid text together; CreditorsImported then lets
    // the form update itself.
    quenta::ApplyCreditorImport(g, grid_, replace ? *forReplace : *forAppend);
    form_.CreditorsImported();
}

void CsvTransfer::exportText(const QString& title, const QString& nameSuffix, const QString& what,
                             const std::function<std::optional<std::string>()>& make) {
    // The text is made before the file dialog. A schedule that cannot be made reports its own
    // error, returns nullopt, and no file is asked for.
    const std::optional<std::string> text = make();
    if (!text) {
        return;
    }
    const quenta::Globals& g = form_.globals();
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = kCsvFilter;
    request.defaultExtension = QStringLiteral("csv");
    request.confirmOverwrite = true;
    request.initialFolder = Q(g.CurrentDir);
    // An unsaved plan gives names such as plan-creditors.csv, and a plan saved as smith.qpl gives
    // smith-payments.csv. completeBaseName keeps inner dots, so a.b.qpl gives a.b.
    const QString planName = g.PlanFileName.empty()
                                 ? QStringLiteral("plan")
                                 : QFileInfo(Q(g.PlanFileName)).completeBaseName();
    request.fileName = planName + nameSuffix;
    const auto chosen = platform::Dialogs().saveFile(request);
    if (!chosen) {
        return;
    }
    try {
        // If the write fails, the message names the chosen path and the exception's text, and the
        // success message is skipped.
        quenta::WriteFileAtomically(std::filesystem::path(S(*chosen)), *text);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("The ") + what + QStringLiteral(" could not be written to ") +
                  *chosen + QStringLiteral(".\n\n") + Q(e.what()));
        return;
    }
    platform::Dialogs().messageBox(platform::MessageKind::Information,
                                   QStringLiteral("The ") + what +
                                       QStringLiteral(" was written to ") + *chosen +
                                       QLatin1Char('.'),
                                   platform::ButtonOk);
}

void CsvTransfer::menuExportCreditorsClick() {
    exportText(QStringLiteral("Export Creditors"), QStringLiteral("-creditors.csv"),
               QStringLiteral("list of creditors"),
               [this] { return std::optional(quenta::CreditorsCsv(form_.globals())); });
}

void CsvTransfer::exportSchedule(quenta::ScheduleFigures figures, const QString& title,
                                 const QString& nameSuffix, const QString& what) {
    exportText(title, nameSuffix, what, [this, figures]() -> std::optional<std::string> {
        // The debt reduction screen's payoff, on a copy: the main screen keeps its order.
        quenta::Globals plan = form_.globals();
        // The copied callback points at the form; clearing it keeps the copy's changes away from
        // the Modified panel.
        plan.OnModifiedChanged = nullptr;
        quenta::PrepareSortedPlan(plan);
        quenta::ReductionModel model(plan.PlanBuffer, plan.CurrencySymbol, plan.Events);
        model.setUp();
        // If the model refuses the plan, or its accelerated payoff runs too long, the reason is
        // shown and no text is produced.
        if (const auto why = model.refusal()) {
            ShowError(Q(*why));
            return std::nullopt;
        }
        if (model.scheduleTooLong()) {
            ShowError(Q(quenta::ScheduleTooLongText(model.accel().AccelMonths)));
            return std::nullopt;
        }
        // The month-label lambda holds model by reference; it is used only during this call, while
        // model still exists.
        return quenta::ScheduleCsv(
            model.creditorNames(), model.schedule(),
            [&model](std::int64_t k) { return model.monthLabel(k); }, figures);
    });
}

void CsvTransfer::menuExportPaymentsClick() {
    exportSchedule(quenta::ScheduleFigures::Payments, QStringLiteral("Export Payment Schedule"),
                   QStringLiteral("-payments.csv"), QStringLiteral("payment schedule"));
}

void CsvTransfer::menuExportBalancesClick() {
    exportSchedule(quenta::ScheduleFigures::Balances, QStringLiteral("Export Balance Schedule"),
                   QStringLiteral("-balances.csv"), QStringLiteral("balance schedule"));
}
