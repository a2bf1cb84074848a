/*
 * Shows a print job through a print preview widget and makes the page in view readable to a screen
 * reader. The preview holds no pages of its own: whenever it regenerates it emits paintRequested,
 * and paintPages paints the job's display list onto the preview's printer. The job's pageAvailable
 * signal drives refresh, which gives the printer the list's paper, regenerates the preview and
 * calls readPage. readPage stores the page's name and text and raises accessibility events; the
 * installed factory gives the inner graphics view a PageViewAccessible that reads both back
 * through the control.
 */
#include "platform/report/PreviewControl.h"

#include "platform/report/DisplayListText.h"
#include "platform/report/PagePainter.h"

#include <QAccessibleWidget>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace platform::report {
namespace {

// The view of the pages as a screen reader sees it: a read-only document named after the page
// in view, whose text is the page's texts. The caret is the reader's own position in it.
class PageViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    PageViewAccessible(QGraphicsView* view, PreviewControl* control)
        : QAccessibleWidget(view, QAccessible::Document), control_(control) {}

    // Handing out the text interface lets a screen reader read the page text through the methods
    // below.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && control_) {
            return control_->pageName();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    QString text(int startOffset, int endOffset) const override {
        return pageText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(pageText().size()); }
    // The caret is clamped on reading as well as on setting, because the text shrinks when a
    // shorter page comes into view.
    int cursorPosition() const override { return std::min(cursor_, characterCount()); }
    void setCursorPosition(int position) override {
        cursor_ = std::clamp(position, 0, characterCount());
    }
    // Nothing can be selected: the selection is empty at offset 0 and the selection setters ignore
    // their arguments.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // Where each text lies on the screen is not known here.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString pageText() const { return control_ ? control_->pageText() : QString(); }

    QPointer<PreviewControl> control_;
    int cursor_ = 0;
};

// Walks up from the graphics view to the nearest PreviewControl and answers only for that
// control's own page view; returning null for any other view leaves Qt to build its usual
// interface.
QAccessibleInterface* PageViewFactory(const QString&, QObject* object) {
    auto* view = qobject_cast<QGraphicsView*>(object);
    if (!view) {
        return nullptr;
    }
    for (QObject* p = view->parent(); p; p = p->parent()) {
        if (auto* control = qobject_cast<PreviewControl*>(p)) {
            return control->pageView() == view ? new PageViewAccessible(view, control) : nullptr;
        }
    }
    return nullptr;
}

} // namespace

PreviewControl::PreviewControl(QWidget* parent)
    : QWidget(parent), printer_(std::make_unique<QPrinter>()) {
    // Before the view exists, so that its first accessible interface is ours.
    static const bool factoryInstalled = [] {
        // The static initialiser runs once, so the factory is installed a single time however many
        // controls are built.
        QAccessible::installFactory(PageViewFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Full-page mode makes the printer's full rect the whole sheet, which paintPages paints
    // across.
    printer_->setFullPage(true);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName(QStringLiteral("pages"));
    pageView_ = view_->findChild<QGraphicsView*>();
    if (pageView_) {
        pageView_->setAccessibleDescription(QStringLiteral("Report pages"));
    }
    // Starting from the name of the empty view means the first readPage announces a name change
    // only once a real page is shown.
    pageName_ = pageName();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { paintPages(printer); });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &PreviewControl::readPage);
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    view_->fitInView();
}

PreviewControl::~PreviewControl() {
    // The view (and what a screen reader holds of it) goes while the control is still whole.
    pageView_ = nullptr;
    // view_ is nulled before the delete so that readPage, if reached during the deletion, returns
    // at once.
    delete std::exchange(view_, nullptr);
}

void PreviewControl::setJob(PrintJob* job) {
    if (job_) {
        // Drops every connection from the old job to this control, including the pageAvailable
        // lambda.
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
        // The preview printer takes the list's paper and orientation with no margins, so each
        // preview page keeps the report's own proportions.
        printer_->setPageLayout(
            QPageLayout(list.pageSize, list.orientation, QMarginsF(0, 0, 0, 0)));
    }
    // The page in view is restored after regeneration when it still exists; page 1 needs no
    // restoring.
    const int page = view_->currentPage();
    view_->updatePreview();
    if (page > 1 && page <= view_->pageCount()) {
        view_->setCurrentPage(page);
    }
    readPage();
}

QString PreviewControl::pageName() const {
    const int count = job_ ? job_->pageCount() : 0;
    const int page = view_ ? view_->currentPage() : 0;
    // Without a job, or before the view shows a generated page, the count or page is 0 and the
    // generic name is used.
    if (page < 1 || page > count) {
        return QStringLiteral("Report pages");
    }
    return QStringLiteral("Page %1 of %2").arg(page).arg(count);
}

void PreviewControl::readPage() {
    if (!view_) {
        return;
    }
    const int page = view_->currentPage();
    QString text;
    if (job_ && page >= 1 && page <= job_->pageCount()) {
        text = PageReadingText(job_->pages().pages[static_cast<std::size_t>(page - 1)]);
    }
    QString name = pageName();
    // Changes are measured against the stored text and name, so a screen reader hears only real
    // changes; the stored values are updated even when no page view was found.
    const bool textChanged = text != pageText_;
    const bool nameChanged = name != pageName_;
    const QString oldText = std::exchange(pageText_, text);
    pageName_ = std::move(name);
    if (!pageView_) {
        return;
    }
    if (nameChanged) {
        QAccessibleEvent event(pageView_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (textChanged) {
        // The update reports the whole old text replaced by the new one from offset 0.
        QAccessibleTextUpdateEvent event(pageView_, 0, oldText, pageText_);
        QAccessible::updateAccessibility(&event);
    }
}

void PreviewControl::paintPages(QPrinter* printer) {
    if (!job_) {
        return;
    }
    const DisplayList& list = job_->pages();
    QPainter painter(printer);
    // The paper is the printer's full rect in device pixels; since refresh gave the printer the
    // list's page layout, each page fills it without fitting.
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
    readPage();
}

int PreviewControl::zoomPercent() const {
    return qRound(view_->zoomFactor() * 100);
}

void PreviewControl::setZoomPercent(int percent) {
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // For example 150 becomes a zoom factor of 1.5, which zoomPercent reads back as 150.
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
    // The base handler runs first, so listeners of resized see the new size.
    emit resized();
}

} // namespace platform::report
