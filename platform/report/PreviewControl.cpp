#include "platform/report/PreviewControl.h"

#include "platform/report/PagePainter.h"

#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace platform::report {

PreviewControl::PreviewControl(QWidget* parent)
    : QWidget(parent), printer_(std::make_unique<QPrinter>()) {
    printer_->setFullPage(true);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName(QStringLiteral("pages"));
    if (auto* pages = view_->findChild<QGraphicsView*>()) {
        pages->setAccessibleName(QStringLiteral("Report pages"));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { paintPages(printer); });
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    view_->fitInView();
}

PreviewControl::~PreviewControl() = default;

void PreviewControl::setJob(PrintJob* job) {
    if (job_) {
        disconnect(job_, nullptr, this, nullptr);
    }
    job_ = job;
    if (job_) {
        connect(job_, &PrintJob::pageAvailable, this, [this](int pages) {
            refresh();
            emit pageAvailable(pages);
        });
    }
    refresh();
}

void PreviewControl::refresh() {
    if (job_) {
        const DisplayList& list = job_->pages();
        printer_->setPageLayout(
            QPageLayout(list.pageSize, list.orientation, QMarginsF(0, 0, 0, 0)));
    }
    const int page = view_->currentPage();
    view_->updatePreview();
    if (page > 1 && page <= view_->pageCount()) {
        view_->setCurrentPage(page);
    }
}

void PreviewControl::paintPages(QPrinter* printer) {
    if (!job_) {
        return;
    }
    const DisplayList& list = job_->pages();
    QPainter painter(printer);
    const QRectF paper(QPointF(0, 0),
                       printer->pageLayout().fullRectPixels(printer->resolution()).size());
    for (int i = 0; i < list.pageCount(); ++i) {
        if (i > 0) {
            printer->newPage();
        }
        PaintPage(painter, list, i, paper);
    }
}

int PreviewControl::pageCount() const {
    return view_->pageCount();
}

int PreviewControl::currentPage() const {
    return view_->currentPage();
}

void PreviewControl::showPage(int page) {
    view_->setCurrentPage(page);
}

int PreviewControl::zoomPercent() const {
    return qRound(view_->zoomFactor() * 100);
}

void PreviewControl::setZoomPercent(int percent) {
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view_->setZoomFactor(percent / 100.0);
}

void PreviewControl::zoomToFit() {
    // The preview widget skips fitting while the page is wholly in view, so a page zoomed out
    // below its fit would stay small: make it larger than the view first.
    view_->setZoomFactor(50);
    view_->fitInView();
}

void PreviewControl::zoomToWidth() {
    view_->fitToWidth();
}

void PreviewControl::setBackground(const QColor& color) {
    if (auto* graphics = view_->findChild<QGraphicsView*>()) {
        graphics->setBackgroundBrush(color);
    }
}

void PreviewControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

} // namespace platform::report
