#pragma once
#include "platform/report/ReportTypes.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

namespace platform::chart {
struct ChartData;
}

namespace platform::report {

// One positioned, styled drawing operation of a page. Positions are page coordinates in
// report units (the page's top-left corner is 0,0).
struct TAVIXPLATFORM_EXPORT Primitive {
    enum class Kind { Text, Box, Line, Image, Chart };
    Kind kind = Kind::Text;
    // The element (or, for a band's background, the band) that produced it.
    QString name;
    // Text, Box, Image, Chart: the area. Line: from topLeft() to bottomRight().
    QRectF rect;

    // Text
    QString text;
    FontStyle font;
    QColor color = Qt::black;
    int flags = 0; // Qt::Alignment, plus Qt::TextWordWrap for wrapped texts

    // Box and Line; an invalid colour draws nothing (no fill, no outline)
    QColor fill;
    QColor pen;
    double penWidth = 0;
    bool ellipse = false;

    QImage image;
    std::shared_ptr<const chart::ChartData> chart;
};

struct TAVIXPLATFORM_EXPORT Page {
    std::vector<Primitive> items;

    // The first primitive produced by the named element, or nullptr.
    const Primitive* find(const QString& name) const;
    std::vector<const Primitive*> findAll(const QString& name) const;
    // The text the named element printed, or nullptr.
    const Primitive* findText(const QString& name) const;
    // Every text of the page, in drawing order.
    QStringList texts() const;
    bool hasText(const QString& text) const;
};

struct TAVIXPLATFORM_EXPORT DisplayList {
    QString title;
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<Page> pages;
    // False when generation was cancelled before the last page.
    bool complete = false;

    // The page in report units, oriented.
    QSizeF pageSizeUnits() const;
    int pageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace platform::report
