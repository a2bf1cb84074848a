/*
 * Turns display-list pages into painter calls and feeds three outputs with them. PaintPage maps
 * one page's report units onto a target rectangle and paints its primitives in order.
 * PrintDisplayList and PaintPdf each open a painter on their device, call newPage between pages
 * and give every page a target covering the paper. The printer path fits the page into the paper
 * with FitPage, while the PDF path gives the writer the list's own page size. WritePdf and
 * PdfBytes differ only in where the PDF bytes go.
 */
#include "platform/report/PagePainter.h"

#include "platform/chart/ChartPainter.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <stdexcept>

namespace platform::report {
namespace {

// An invalid colour or a width of zero or less gives no outline at all, so a box is then drawn by
// its fill alone.
QPen PenOf(const Primitive& p) {
    if (!p.pen.isValid() || p.penWidth <= 0) {
        return Qt::NoPen;
    }
    return QPen(p.pen, p.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void PaintPrimitive(QPainter& painter, const Primitive& p, double deviceDpi) {
    switch (p.kind) {
    case Primitive::Kind::Text:
        painter.setFont(p.font.toQFont(deviceDpi));
        painter.setPen(p.color);
        painter.drawText(p.rect, p.flags, p.text);
        break;
    case Primitive::Kind::Box:
        painter.setPen(PenOf(p));
        painter.setBrush(p.fill.isValid() ? QBrush(p.fill) : QBrush(Qt::NoBrush));
        if (p.ellipse) {
            painter.drawEllipse(p.rect);
        } else {
            painter.drawRect(p.rect);
        }
        break;
    case Primitive::Kind::Line: {
        QPen pen = PenOf(p);
        // Flat caps end the stroke exactly at the two points instead of extending it by half the
        // pen width, as the square cap from PenOf would.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // A line is stored as a rectangle whose top-left and bottom-right corners are its
        // endpoints.
        painter.drawLine(p.rect.topLeft(), p.rect.bottomRight());
        break;
    }
    case Primitive::Kind::Image:
        painter.drawImage(p.rect, p.image);
        break;
    case Primitive::Kind::Chart:
        if (p.chart) {
            chart::PaintChart(painter, p.rect, *p.chart);
        }
        break;
    }
}

// The page fitted into the target, keeping its proportions, centred.
QRectF FitPage(const QSizeF& page, const QRectF& target) {
    QSizeF size = page;
    // For a page of 850 by 1100 in a 1000 by 1000 target, the size scales to about 773 by 1000 and
    // the left edge lands at about 500 − 386 = 114.
    size.scale(target.size(), Qt::KeepAspectRatio);
    return QRectF(target.center().x() - size.width() / 2, target.center().y() - size.height() / 2,
                  size.width(), size.height());
}

} // namespace

void PaintPage(QPainter& painter, const DisplayList& list, int pageIndex, const QRectF& target) {
    // An index outside the list paints nothing, so a caller may ask for a page not yet generated.
    if (pageIndex < 0 || pageIndex >= list.pageCount()) {
        return;
    }
    EnsureReportFonts();
    const QSizeF units = list.pageSizeUnits();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(target.topLeft());
    // Scaling by target size over page size lets every primitive keep its report-unit coordinates;
    // save and restore keep this transform from reaching the caller's painter.
    painter.scale(target.width() / units.width(), target.height() / units.height());
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : kUnitsPerInch;
    for (const Primitive& p : list.pages[static_cast<std::size_t>(pageIndex)].items) {
        PaintPrimitive(painter, p, dpi);
    }
    painter.restore();
}

void PrintDisplayList(QPrinter& printer, const DisplayList& list) {
    printer.setFullPage(true);
    printer.setDocName(list.title);
    int from = 1;
    int to = list.pageCount();
    // A page range is used only when it starts above zero, and it is clamped to the generated
    // pages: 2 to 9 on a five-page list prints pages 2 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, std::max(from, printer.toPage()));
    }
    // When the printer makes copies itself the pages are sent once; otherwise the loop repeats the
    // whole range copyCount times.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw std::runtime_error("The printer could not be started.");
    }
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    bool firstSheet = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = from; page <= to; ++page) {
            if (!firstSheet) {
                printer.newPage();
            }
            firstSheet = false;
            PaintPage(painter, list, page - 1,
                      FitPage(list.pageSizeUnits(), QRectF(QPointF(0, 0), paper.size())));
        }
    }
    painter.end();
}

namespace {

void PaintPdf(QIODevice& device, const DisplayList& list) {
    QPdfWriter writer(&device);
    writer.setResolution(1200);
    writer.setTitle(list.title);
    writer.setCreator(QStringLiteral("Quenta Pro"));
    // The zero-margin layout on the list's own page size makes the full rect the whole sheet, so
    // each page is painted across it without fitting.
    writer.setPageLayout(QPageLayout(list.pageSize, list.orientation, QMarginsF(0, 0, 0, 0)));
    const QRectF paper(QPointF(0, 0),
                       writer.pageLayout().fullRectPixels(writer.resolution()).size());
    QPainter painter(&writer);
    for (int i = 0; i < list.pageCount(); ++i) {
        // The writer starts with one page, so a new page is added only before the second and later
        // ones.
        if (i > 0) {
            writer.newPage();
        }
        PaintPage(painter, list, i, paper);
    }
    painter.end();
}

} // namespace

void WritePdf(const DisplayList& list, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    }
    // QSaveFile writes to a separate file and replaces the target only on commit, so on any
    // failure the old file is left as it was.
    PaintPdf(file, list);
    // A full disk can go unnoticed until the buffer is flushed.
    if (!file.flush() || file.error() != QFileDevice::NoError || !file.commit()) {
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    }
}

QByteArray PdfBytes(const DisplayList& list) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PaintPdf(buffer, list);
    buffer.close();
    return bytes;
}

} // namespace platform::report
