#pragma once
#include <QString>

#include <functional>
#include <stdexcept>

namespace quenta::reports {

// How the libraries tell the user about an error that ended an export, or a problem they
// worked around. Tests and the command line replace the handler.
enum class ReportMessageKind { Error, Warning };
using ReportMessageHandler = std::function<void(ReportMessageKind, const QString&)>;
void SetReportMessageHandler(ReportMessageHandler handler);
void ShowReportMessage(ReportMessageKind kind, const QString& text);

// Thrown by a report that has nothing to print: its text is shown as it stands (a warning)
// instead of as an error.
struct ReportNotice : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the body of an exported function: makes sure the process has an application object,
// and turns every error into a message, so that nothing is thrown past the export. While
// another report call of the process is running, the body does not run: that report's
// preview comes to the front instead.
void RunExport(const std::function<void()>& body);

// Loads the report settings for a report; a damaged settings file is reported and the
// defaults are used.
void LoadSettingsForReport();

} // namespace quenta::reports
