#pragma once
#include "platform/report/Report.h"

#include <QObject>
#include <QPrinter>

#include <memory>

namespace platform::report {

// One run of a report for previewing and printing: generates the pages while the
// application keeps handling its events, holds them, and keeps the printer settings the user
// chose for this report.
class TAVIXPLATFORM_EXPORT PrintJob : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Busy, Finished };

    explicit PrintJob(Report& report, QObject* parent = nullptr);
    ~PrintJob() override;

    Report& report() const { return report_; }
    State state() const { return state_; }
    const DisplayList& pages() const { return list_; }
    int pageCount() const { return list_.pageCount(); }
    QPrinter& printer() { return *printer_; }

    // Generates the pages one by one and lets waiting events run after each, announcing
    // every page. Returns when all pages are done or the job was cancelled. Errors of the
    // report pass through, leaving the pages generated so far.
    void run();
    // Stops a running generation after the page in progress.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

signals:
    void pageAvailable(int pages);

private:
    Report& report_;
    State state_ = State::Ready;
    DisplayList list_;
    bool cancelled_ = false;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace platform::report
