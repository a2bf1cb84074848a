/*
 * Runs a report's generation for the preview: the printer starts with the report's title, paper
 * and orientation, and run refills the page list as each page arrives.
 */
#include "platform/report/PrintJob.h"

#include <QCoreApplication>
#include <QPointer>

namespace platform::report {

PrintJob::PrintJob(Report& report, QObject* parent)
    : QObject(parent), report_(report),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setDocName(report.title);
    printer_->setPageOrientation(report.page.orientation);
    printer_->setPageSize(QPageSize(report.page.size));
}

PrintJob::~PrintJob() = default;

void PrintJob::run() {
    cancelled_ = false;
    state_ = State::Busy;
    list_ = DisplayList{};
    list_.title = report_.title;
    list_.pageSize = QPageSize(report_.page.size);
    list_.orientation = report_.page.orientation;
    QPointer<PrintJob> self(this);
    // The guard marks the job finished even when the report throws.
    struct Finish {
        PrintJob* job;
        ~Finish() { job->state_ = State::Finished; }
    } finish{this};
    // Each finished page is copied in, announced and followed by an event pass; generation goes on
    // only while the job still exists and was not cancelled.
    DisplayList done = report_.generate([&](const DisplayList& soFar) {
        list_.pages.push_back(soFar.pages.back());
        emit pageAvailable(list_.pageCount());
        QCoreApplication::processEvents();
        return self && !cancelled_;
    });
    list_ = std::move(done);
    state_ = State::Finished;
    emit pageAvailable(list_.pageCount());
}

} // namespace platform::report
