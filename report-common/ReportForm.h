#pragma once
#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"
#include "report-common/ReportContext.h"

#include <memory>
#include <string>

namespace quenta::reports {

class TfrmPreview;

// What every report form shares: its band report, its context, the preview handler that
// opens the preview window, and the close handler that frees it. A report form lives for one
// export call.
class ReportForm {
public:
    explicit ReportForm(const QString& title, ReportContext context = {});
    virtual ~ReportForm();
    ReportForm(const ReportForm&) = delete;
    ReportForm& operator=(const ReportForm&) = delete;

    platform::report::Report& report() { return report_; }
    const ReportContext& context() const { return context_; }
    // "Date Prepared:  " and the date: the context's, or today's, built when generation
    // starts.
    const std::string& DatePrepared() const { return datePrepared_; }

    // Runs the preview handler, generates the pages while the preview window is open, and
    // returns once the window has been closed.
    void Preview();
    // The pages, without a window (for PDF files written from the command line).
    platform::report::DisplayList Generate();

    TfrmPreview* previewWindow() const { return preview_.get(); }

protected:
    // Called when generation starts: creates and shows the preview window.
    virtual void QuickRep1Preview();

    platform::report::Report report_;
    ReportContext context_;
    std::string datePrepared_;
    std::unique_ptr<platform::report::PrintJob> job_;
    std::unique_ptr<TfrmPreview> preview_;

private:
    void takeDatePrepared();
};

} // namespace quenta::reports
