#include "CalculatorScreen.h"
#include "DebtAnalysisScreen.h"
#include "DebtReductionScreen.h"
#include "DialogService.h"
#include "PlannerContext.h"
#include "ProgramLook.h"
#include "QtText.h"
#include "SingleInstance.h"
#include "Tavixfrm.h"
#include "Win1252.h"
#include "tavixpro.h"
#include "tavixrpp.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenta Pro"));
    ApplyProgramLook(app);

    // Start-up: the data folder, the exchange folder and the preferences.
    PlannerContext context;
    try {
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

    // One running copy per user: a second start brings the first one to the front.
    platform::SingleInstanceGuard guard(
        QStringLiteral("quenta-pro-%1").arg(static_cast<qulonglong>(::getuid())));
    switch (guard.claim(QStringLiteral("TMainForm"), QStringLiteral("Quenta Pro - Main Screen"))) {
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
    mainForm.hooks().strategyComparisonReport = [] { StrategyComparisonReport(); };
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
    reductionReports.reportBuilder = mainForm.hooks().reportBuilder;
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
    return app.exec();
}
