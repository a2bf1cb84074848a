/*
 * Sends report messages through a replaceable handler and wraps each exported report call so that
 * it has a widget application, runs alone and ends without throwing. RunExport turns a
 * ReportNotice into a warning and any other exception into an error, both passed to
 * ShowReportMessage. The default handler uses a message box when a widget application exists and
 * standard error otherwise.
 */
#include "report-common/ReportExport.h"

#include "platform/DialogService.h"
#include "platform/report/ReportCall.h"
#include "report-common/ReportSettings.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>

namespace quenta::reports {
namespace {

void DefaultHandler(ReportMessageKind kind, const QString& text) {
    // A message box needs a widget application; with only a core application, the text goes to
    // standard error.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        platform::Dialogs().messageBox(kind == ReportMessageKind::Error
                                           ? platform::MessageKind::Error
                                           : platform::MessageKind::Warning,
                                       text, platform::ButtonOk);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

ReportMessageHandler& Handler() {
    static ReportMessageHandler handler = DefaultHandler;
    return handler;
}

} // namespace

void SetReportMessageHandler(ReportMessageHandler handler) {
    // An empty handler restores the default, so Handler() never holds an empty function.
    Handler() = handler ? std::move(handler) : ReportMessageHandler(DefaultHandler);
}

void ShowReportMessage(ReportMessageKind kind, const QString& text) {
    Handler()(kind, text);
}

void RunExport(const std::function<void()>& body) {
    // The planner has its application object; a host without one gets one for the call.
    std::unique_ptr<QApplication> ownApp;
    if (!QCoreApplication::instance()) {
        // Static because Qt requires argc and argv to stay valid while the application object
        // lives; the object made here is destroyed when RunExport returns.
        static int argc = 1;
        static char name[] = "tavix";
        static char* argv[] = {name, nullptr};
        ownApp = std::make_unique<QApplication>(argc, argv);
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "The report cannot be shown: the program has no widgets.\n");
        return;
    }
    platform::report::ReportCall call;
    if (!call.active()) {
        // One report at a time: show the one that is open.
        platform::report::ReportCall::raiseWindow();
        return;
    }
    try {
        body();
    } catch (const ReportNotice& e) {
        ShowReportMessage(ReportMessageKind::Warning, QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ShowReportMessage(ReportMessageKind::Error,
                          QStringLiteral("The report could not be printed.\n\n%1")
                              .arg(QString::fromUtf8(e.what())));
    } catch (...) {
        ShowReportMessage(ReportMessageKind::Error,
                          QStringLiteral("The report could not be printed."));
    }
}

void LoadSettingsForReport() {
    const std::string problem = LoadReportSettings();
    // An empty string means the settings loaded without a problem.
    if (!problem.empty()) {
        ShowReportMessage(ReportMessageKind::Warning, QString::fromStdString(problem));
    }
}

} // namespace quenta::reports
