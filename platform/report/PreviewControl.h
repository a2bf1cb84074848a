#pragma once
#include "platform/report/PrintJob.h"

#include <QPointer>
#include <QWidget>

class QGraphicsView;
class QPrintPreviewWidget;
class QPrinter;

namespace platform::report {

// Shows the pages of a print job, one at a time, at a zoom: a whole page, the page's width,
// or a percentage (100 is the paper's real size). A screen reader hears the page in view: the
// view of the pages is named after the page ("Page 2 of 5") and its accessible text is the
// page's texts in reading order.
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

    // The scrolling view of the pages; it takes the focus.
    QGraphicsView* pageView() const { return pageView_; }
    // "Page 2 of 5", or "Report pages" while there is no page.
    QString pageName() const;
    // The texts of the page in view, in reading order (see PageReadingText).
    QString pageText() const { return pageText_; }

signals:
    // The job generated more pages (or finished): n pages are ready.
    void pageAvailable(int pages);
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void paintPages(QPrinter* printer);
    // Takes the text of the page now in view and tells a screen reader when it changed.
    void readPage();

    QPrintPreviewWidget* view_;
    QGraphicsView* pageView_ = nullptr;
    QString pageText_;
    QString pageName_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<PrintJob> job_;
};

} // namespace platform::report
