/*
 * Starts the planner: arguments that need no window are answered before QApplication exists, then
 * checked again once the toolkit has removed its own options. The context is initialised, and a
 * per-user single-instance guard either lets this copy go on or hands the plan to a copy already
 * running. The main form is then built, its hooks wired to the report and screen functions, the
 * form shown and any plan from the command line opened. Exit codes: 0 for help, version or a
 * hand-off, 2 for unusable arguments, 1 for a start-up failure or a copy that did not answer.
 */
#include "core/ProgramVersion.h"
#include "core/plan/Win1252.h"
#include "plan-reports/include/tavixrpp.h"
#include "planner/main-screen/MainScreen.h"
#include "planner/program/CommandLine.h"
#include "planner/program/PlannerContext.h"
#include "planner/program/ProgramLook.h"
#include "planner/program/QtText.h"
#include "planner/screens/CalculatorScreen.h"
#include "planner/screens/DebtAnalysisScreen.h"
#include "planner/screens/DebtReductionScreen.h"
#include "platform/DialogService.h"
#include "platform/SingleInstance.h"
#include "report-builder/include/tavixpro.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Help, version and unusable arguments need no display: answered before the toolkit starts.
// The exit code to end with, or nothing to go on.
std::optional<int> AnswerBeforeTheDisplay(int argc, char** argv) {
    // argv[0] is skipped, and the toolkit's options are removed first so that "-style fusion" is
    // not taken for an unknown option.
    const PlannerCommandLine line = ParsePlannerCommandLine(
        WithoutToolkitOptions(std::vector<std::string>(argv + 1, argv + argc)));
    switch (line.action) {
    case PlannerCommandLine::Action::Help:
        std::fputs(PlannerUsageText().c_str(), stdout);
        return 0;
    case PlannerCommandLine::Action::Version:
        std::fputs(PlannerVersionText().c_str(), stdout);
        return 0;
    case PlannerCommandLine::Action::Unusable:
        std::fprintf(stderr, "tavixplan: %s\n%s", line.problem.c_str(), PlannerUsageText().c_str());
        return 2;
    case PlannerCommandLine::Action::Run:
        break;
    }
    // Only Run reaches here, which tells main to go on.
    return std::nullopt;
}

// The plan named on the command line, as an absolute path (a running copy has another working
// folder); a file manager may pass a file: URL.
QString PlanFileArgument(const std::string& argument) {
    const QString text = Q(argument);
    const QUrl url(text);
    const QString path = url.isLocalFile() ? url.toLocalFile() : text;
    // Made absolute so that another running copy, with its own working folder, still finds the
    // file.
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> exitCode = AnswerBeforeTheDisplay(argc, argv)) {
        return *exitCode;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenta Pro"));
    QApplication::setApplicationVersion(Q(quenta::kProgramVersion));
    QApplication::setDesktopFileName(QStringLiteral("com.brenlow.quentapro"));
    ApplyProgramLook(app);

    // The toolkit has taken its own options (-platform, -style, ...) out of the arguments.
    std::vector<std::string> args;
    // mid(1) drops the program name.
    for (const QString& arg : QApplication::arguments().mid(1)) {
        args.push_back(S(arg));
    }
    const PlannerCommandLine line = ParsePlannerCommandLine(args);
    // Help and Version have already returned in AnswerBeforeTheDisplay, so only Unusable needs
    // checking here.
    if (line.action == PlannerCommandLine::Action::Unusable) {
        std::fprintf(stderr, "tavixplan: %s\n%s", line.problem.c_str(), PlannerUsageText().c_str());
        return 2;
    }
    // An empty plan file starts a new plan.
    const QString planFile = line.planFile.empty() ? QString() : PlanFileArgument(line.planFile);

    // Start-up: the data folder, the exchange folder and the preferences.
    PlannerContext context;
    try {
        // A true result means the preferences were reset; any exception is shown and ends the
        // program with code 1.
        if (InitialiseContext(context)) {
            platform::Dialogs().messageBox(
                platform::MessageKind::Warning,
                QStringLiteral("The preferences file was damaged and has been reset to the "
                               "standard settings."),
                platform::ButtonOk);
        }
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
        return 1;
    }

    // One running copy per user: a second start brings the first one to the front (and hands
    // it the plan to open).
    platform::SingleInstanceGuard guard(
        QStringLiteral("quenta-pro-%1").arg(static_cast<qulonglong>(::getuid())));
    // The name holds the user id, so copies run by different users do not meet; only Primary goes
    // on to build the form.
    switch (guard.claim(QStringLiteral("TMainForm"), QStringLiteral("Quenta Pro - Main Screen"),
                        5000, planFile)) {
    case platform::SingleInstanceGuard::Outcome::Primary:
        break;
    case platform::SingleInstanceGuard::Outcome::Activated:
        return 0;
    case platform::SingleInstanceGuard::Outcome::NotActivated:
        std::fputs("Quenta Pro is already running but did not answer.\n", stderr);
        return 1;
    }

    TMainForm mainForm(context);
    mainForm.hooks().printWorkSheet = [] { PrintWorkSheet(); };
    mainForm.hooks().printBudget = [] { PrintBudget(); };
    // A plan handed over by a later start goes through the same OpenPlanFileWhenFree as the
    // command-line plan.
    QObject::connect(
        &guard, &platform::SingleInstanceGuard::fileRequested, &mainForm,
        [&mainForm](QWidget*, const QString& path) { mainForm.OpenPlanFileWhenFree(path); });
    mainForm.hooks().strategyComparisonReport = [] { StrategyComparisonReport(); };
    mainForm.hooks().progressReviewReport = [] { ProgressReviewReport(); };
    // The report function takes one character, so the symbol is converted to Windows-1252 and its
    // first byte passed; an empty symbol becomes '$'.
    mainForm.hooks().reportBuilder = [](const std::string& currencySymbol) {
        const std::string symbol = quenta::Utf8ToWin1252(currencySymbol);
        ReportBuilder(symbol.empty() ? '$' : symbol.front());
    };
    // The report calls of the debt reduction screen; one left empty keeps its button off.
    DebtReductionReports reductionReports;
    reductionReports.pmtBalReport = [](int kind) {
        PmtBalReport(static_cast<unsigned char>(kind));
    };
    reductionReports.summaryReport = [] { SummaryReport(); };
    reductionReports.summaryReport2 = [] { SummaryReport2(); };
    reductionReports.wealthBuilder = [](const std::string& currencySymbol, double wealthRate) {
        const std::string symbol = quenta::Utf8ToWin1252(currencySymbol);
        WealthBuilder(symbol.empty() ? '$' : symbol.front(), wealthRate);
    };
    // The reduction screen reuses the main form's report builder hook.
    reductionReports.reportBuilder = mainForm.hooks().reportBuilder;
    // These lambdas capture context, mainForm and reductionReports by reference; all are locals of
    // main that live until app.exec returns.
    mainForm.hooks().debtReduction = [&](quenta::PlanRecord& plan) {
        OpenDebtReduction(plan, context.g, reductionReports);
    };
    mainForm.hooks().debtAnalysis = [&](int row, quenta::PlanRecord& plan) {
        OpenDebtAnalysis(row, plan, context.g,
                         {[] { DebtAnalysisReport(); }, mainForm.hooks().reportBuilder}, &mainForm);
    };
    mainForm.hooks().calculator = [&](int calculator) {
        const CalculatorReports calls{[](int option) { CalcManagerReport(option); },
                                      mainForm.hooks().reportBuilder};
        OpenCalculator(context.g, calculator, calls, &mainForm);
    };
    mainForm.show();
    if (!planFile.isEmpty()) {
        // Opened only after the form is shown.
        mainForm.OpenPlanFileWhenFree(planFile);
    }
    return app.exec();
}
