#pragma once
#include "platform/report/PrintJob.h"

#include <QPointer>
#include <QWidget>

class QPrintPreviewWidget;
class QPrinter;

namespace platform::report {

// Shows the pages of a print job, one at a time, at a zoom: a whole page, the page's width,
// or a percentage (100 is the paper's real size).
class TAVIXPLATFORM_EXPORT PreviewControl : public QWidget {
    Q_OBJECT
public:
    explicit PreviewControl(QWidget* parent = nullptr);
    ~PreviewControl() override;

    // Connects the control to a job (nullptr disconnects it and shows nothing).
    void setJob(PrintJob* job);
    PrintJob* job() const { return job_; }

    int pageCount() const;
    int currentPage() const;
    void showPage(int page);

    int zoomPercent() const;
    void setZoomPercent(int percent);
    void zoomToFit();
    void zoomToWidth();

    void setBackground(const QColor& color);

signals:
    // The job generated more pages (or finished): n pages are ready.
    void pageAvailable(int pages);
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void paintPages(QPrinter* printer);

    QPrintPreviewWidget* view_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<PrintJob> job_;
};

} // namespace platform::report
