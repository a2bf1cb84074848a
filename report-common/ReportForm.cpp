/*
 * Holds the band report and context of one report form and runs it either through a preview window
 * or straight to a display list. Both paths fix the date-prepared text before generation starts.
 */
#include "report-common/ReportForm.h"

#include "platform/report/ReportCall.h"
#include "report-common/PreviewWindow.h"
#include "report-common/ReportSettings.h"

namespace quenta::reports {

ReportForm::ReportForm(const QString& title, ReportContext context)
    : report_(title), context_(std::move(context)) {}

void ReportForm::takeDatePrepared() {
    datePrepared_ = context_.datePrepared.empty() ? DatePreparedText() : context_.datePrepared;
}

ReportForm::~ReportForm() {
    // Close handler: the preview window goes before the report it shows.
    preview_.reset();
    job_.reset();
}

void ReportForm::QuickRep1Preview() {
    takeDatePrepared();
    preview_ = std::make_unique<TfrmPreview>();
    preview_->setWindowTitle(QStringLiteral("Generating report, please wait..."));
    // job_ must already exist here; Preview creates it before calling this handler.
    preview_->setJob(job_.get());
    platform::report::ReportCall::setWindow(preview_.get());
    preview_->show();
}

void ReportForm::Preview() {
    job_ = std::make_unique<platform::report::PrintJob>(report_);
    QuickRep1Preview();
    // The job runs while the window is showing, and the call returns only after the user has
    // closed it.
    job_->run();
    preview_->waitUntilClosed();
}

platform::report::DisplayList ReportForm::Generate() {
    takeDatePrepared();
    return report_.generate();
}

} // namespace quenta::reports
