/*
 * The exported ReportBuilder converts the caller's one-byte currency symbol from Windows-1252 to
 * UTF-8 and runs RunReportBuilder inside RunExport. RunReportBuilder opens the settings, warns
 * about a damaged file or stops on a load error, then shows the builder modally. While it runs,
 * ReportCall is pointed at the dialog.
 */
#include "core/files/AppPaths.h"
#include "report-builder/ReportBuilderDialog.h"
#include "report-builder/SampleReports.h"
#include "report-builder/include/tavixpro.h"
#include "report-common/ReportExport.h"
#include "report-common/SettingsEditModel.h"

#include "core/plan/Win1252.h"
#include "platform/report/ReportCall.h"

#include <QApplication>

namespace quenta::reports {

// Loads the settings and shows the builder until it is closed.
void RunReportBuilder(const std::string& currencySymbol) {
    SettingsEditModel model(RptGlobs(), DataFolder());
    try {
        // A non-empty Open result only warns; the builder still opens with the model as it stands.
        if (!model.Open().empty()) {
            ShowReportMessage(
                ReportMessageKind::Warning,
                QStringLiteral("The report settings file \"%1\" is damaged.\n\nThe Report Builder "
                               "shows the default settings; saving them replaces the damaged "
                               "file.")
                    .arg(QString::fromStdString(SettingsFilePath(DataFolder()).string())));
        }
    } catch (const std::exception& e) {
        ShowReportMessage(ReportMessageKind::Error,
                          QStringLiteral("The report settings could not be loaded.\n\n%1")
                              .arg(QString::fromUtf8(e.what())));
        // A thrown load error ends the call here, so the builder is never shown.
        return;
    }
    TfrmRptBuildPro dialog(model, currencySymbol, QApplication::activeWindow());
    // While the builder is open, a refused report call brings it to the front; the pointer is
    // cleared before the stack dialog is destroyed.
    platform::report::ReportCall::setWindow(&dialog);
    dialog.exec();
    platform::report::ReportCall::setWindow(nullptr);
}

} // namespace quenta::reports

extern "C" void ReportBuilder(char CurrencySymbol) {
    const std::string symbol = quenta::Win1252ToUtf8(std::string(1, CurrencySymbol));
    quenta::reports::RunExport([&] { quenta::reports::RunReportBuilder(symbol); });
}
