/*
 * Turns a ChartData description into a Qt Charts chart, then draws on top of it what Qt Charts
 * lacks. BuildChart sets the title, background and legend, then hands the kind to one builder that
 * adds the series and axes; bars and area share the category and value axes made here.
 * DecorateChart is kept apart because its marks and pie sides are placed in pixels from the
 * laid-out plot area. It deletes the items it added before, found by their tag, and adds them
 * again, so it must run again after each change of geometry.
 */
#include "platform/chart/ChartBuilder.h"

#include "platform/chart/NumberFormat.h"

#include <QGraphicsLayout>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace platform::chart {
namespace {

// Every item DecorateChart adds carries this value in data slot 0, so a later call can find and
// delete exactly those items and leave Qt's own untouched.
constexpr int kDecorationTag = 0x51504D; // marks items added by DecorateChart
// Pie sides go half a step below this, so the slices cover them.
constexpr double kSeriesZ = 4;           // Qt Charts draws its series at this height

// Converts points to pixels at 96 per inch: 8 points gives round(10.67) = 11 pixels, and the size
// never drops below 1.
QFont PixelFont(double points, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    f.setBold(bold);
    return f;
}

// A round step for about five ticks between lo and hi.
double NiceStep(double range) {
    // A zero or negative range gives step 1 and keeps log10 away from a non-positive number.
    if (range <= 0) {
        return 1;
    }
    const double raw = range / 5;
    // Example: range 115 gives raw 23, magnitude 10; the first factor with 23 <= f*10 is 2.5, so
    // the step is 25.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (raw <= f * magnitude) {
            return f * magnitude;
        }
    }
    return 10 * magnitude;
}

QAbstractAxis* MakeValueAxis(const ChartData& data) {
    double lo = data.axisMin;
    double hi = data.axisMax;
    // Automatic top: at least lo + 1, even when all values are zero or negative. Example: lo 0,
    // largest value 100 gives 115, step 25, and is rounded up to 5 * 25 = 125; the labels are then
    // 0, 25, ..., 125.
    if (hi <= lo) {
        // Leave room above the highest bar for its mark.
        hi = std::max(lo + 1, data.maxValue() * 1.15);
        const double step = NiceStep(hi - lo);
        hi = lo + std::ceil((hi - lo) / step) * step;
    }
    // A category axis is used so each tick label can be text from FormatNumber with its own
    // pattern.
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(lo, hi);
    axis->setStartValue(lo);
    const double step = NiceStep(hi - lo);
    // The first label sits on the start value; QCategoryAxis names it with a category that
    // ends there.
    axis->append(FormatNumber(lo, data.leftAxisFormat), lo);
    // The tiny tolerance keeps the tick at hi even when repeated additions of step land a hair
    // above it.
    for (double v = lo + step; v <= hi + step * 1e-9; v += step) {
        axis->append(FormatNumber(v, data.leftAxisFormat), v);
    }
    axis->setLabelsFont(PixelFont(8));
    axis->setGridLineVisible(true);
    if (!data.leftAxisTitle.isEmpty()) {
        axis->setTitleText(data.leftAxisTitle);
        axis->setTitleFont(PixelFont(8, true));
    }
    return axis;
}

// Labels come in the order of the points, so category i lines up with point i.
QBarCategoryAxis* MakeCategoryAxis(const ChartData& data) {
    auto* axis = new QBarCategoryAxis;
    QStringList labels;
    for (const auto& p : data.points) {
        // The axis refuses duplicate categories; a trailing blank keeps them apart.
        QString label = p.label;
        // Example: two points labelled "2020" become "2020" and "2020 ".
        while (labels.contains(label)) {
            label += u' ';
        }
        labels << label;
    }
    axis->append(labels);
    // Many categories (thirty years of wealth, thirty creditors) get a smaller font, so that
    // two-digit labels fit their slots instead of being cut to "...".
    axis->setLabelsFont(PixelFont(labels.size() > 20 ? 6.5 : 8));
    axis->setGridLineVisible(false);
    if (!data.bottomAxisTitle.isEmpty()) {
        axis->setTitleText(data.bottomAxisTitle);
        axis->setTitleFont(PixelFont(8, true));
    }
    return axis;
}

// Stacked sets, each zero outside its own category, so each category shows one bar, and the legend
// gets one entry per point. Example with three points: set 0 holds (v0, 0, 0) and set 1 holds (0,
// v1, 0).
void AddBars(QChart* chart, const ChartData& data) {
    auto* series = new QStackedBarSeries;
    const int n = static_cast<int>(data.points.size());
    // One set per bar, holding a value only in its own category: each bar keeps its colour.
    for (int i = 0; i < n; ++i) {
        auto* set = new QBarSet(data.points[static_cast<std::size_t>(i)].label);
        for (int j = 0; j < n; ++j) {
            *set << (i == j ? data.points[static_cast<std::size_t>(i)].value : 0.0);
        }
        const QColor c = data.points[static_cast<std::size_t>(i)].color;
        set->setColor(c);
        set->setBorderColor(c.darker(160));
        series->append(set);
    }
    // Each bar takes 60 per cent of its category slot.
    series->setBarWidth(0.6);
    chart->addSeries(series);
    QBarCategoryAxis* x = MakeCategoryAxis(data);
    QAbstractAxis* y = MakeValueAxis(data);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    x->setVisible(data.showAxes);
    y->setVisible(data.showAxes);
}

void AddArea(QChart* chart, const ChartData& data) {
    auto* upper = new QLineSeries(chart);
    for (std::size_t i = 0; i < data.points.size(); ++i) {
        // X is the point's index, so point i sits at category i of the bar category axis.
        upper->append(static_cast<double>(i), data.points[i].value);
    }
    auto* area = new QAreaSeries(upper);
    // The whole area takes the first point's colour, or grey when there are no points.
    const QColor c = data.points.empty() ? QColor(Qt::gray) : data.points.front().color;
    area->setBrush(c);
    area->setPen(QPen(c.darker(160), 1));
    chart->addSeries(area);
    QBarCategoryAxis* x = MakeCategoryAxis(data);
    QAbstractAxis* y = MakeValueAxis(data);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    area->attachAxis(x);
    area->attachAxis(y);
    x->setVisible(data.showAxes);
    y->setVisible(data.showAxes);
}

void AddLines(QChart* chart, const ChartData& data) {
    auto* x = new QValueAxis;
    // The bottom axis runs from 0 to the largest x of any line, and to at least 1 so an empty
    // chart keeps a range.
    double right = 1;
    for (const ChartLine& line : data.lines) {
        for (const auto& p : line.points) {
            right = std::max(right, p.first);
        }
    }
    x->setRange(0, right);
    // The labels are whole numbers.
    x->setLabelFormat(QStringLiteral("%d"));
    x->setLabelsFont(PixelFont(8));
    x->setTickCount(7);
    if (!data.bottomAxisTitle.isEmpty()) {
        x->setTitleText(data.bottomAxisTitle);
        x->setTitleFont(PixelFont(8, true));
    }
    // The left axis covers the lines too, because maxValue looks at their y values.
    QAbstractAxis* y = MakeValueAxis(data);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const ChartLine& line : data.lines) {
        QXYSeries* series = nullptr;
        if (line.pointsOnly) {
            auto* marks = new QScatterSeries;
            marks->setMarkerShape(QScatterSeries::MarkerShapeCircle);
            marks->setMarkerSize(9);
            marks->setColor(line.color);
            marks->setBorderColor(line.color.darker(140));
            series = marks;
        } else {
            series = new QLineSeries;
            series->setPen(QPen(line.color, 2));
        }
        series->setName(line.name);
        for (const auto& [px, py] : line.points) {
            series->append(px, py);
        }
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    x->setVisible(data.showAxes);
    y->setVisible(data.showAxes);
}

void AddPie(QChart* chart, const ChartData& data) {
    auto* series = new QPieSeries;
    for (const auto& p : data.points) {
        // Negative values count as 0. Qt's own slice labels stay off because DecoratePie draws the
        // marks.
        QPieSlice* slice = series->append(p.label, std::max(0.0, p.value));
        slice->setColor(p.color);
        slice->setBorderColor(p.color.darker(160));
        slice->setLabelVisible(false);
    }
    series->setPieStartAngle(data.rotation);
    series->setPieEndAngle(data.rotation + 360);
    // Value marks sit beyond the rim: a smaller pie keeps them clear of the title and legend.
    series->setPieSize(data.showMarks ? 0.62 : 0.75);
    // The side of a deep pie hangs below it; lift the pie to make room.
    if (data.depthPercent > 0) {
        // Puts the centre at 45 per cent of the plot height.
        series->setVerticalPosition(0.45);
    }
    chart->addSeries(series);
}

// The box is 6 pixels wider and 2 taller than its text, which sits inset at (3, 1). The box is
// centred across the anchor; above it, the box ends 4 pixels over the anchor, otherwise it is
// centred on it. Height 100 keeps it over series, sides and leader lines.
void AddMark(QChart* chart, const QString& text, QPointF anchor, bool above) {
    auto* box = new QGraphicsRectItem(chart);
    auto* label = new QGraphicsSimpleTextItem(text, box);
    label->setFont(PixelFont(7.5));
    const QRectF t = label->boundingRect();
    const QRectF r(0, 0, t.width() + 6, t.height() + 2);
    box->setRect(r);
    label->setPos(3, 1);
    box->setBrush(QColor(0xFF, 0xFF, 0xE1));
    box->setPen(QPen(Qt::black, 0.75));
    box->setPos(anchor.x() - r.width() / 2,
                above ? anchor.y() - r.height() - 4 : anchor.y() - r.height() / 2);
    box->setZValue(100);
    box->setData(0, kDecorationTag);
}

void DecoratePie(QChart* chart, const ChartData& data) {
    const QRectF plot = chart->plotArea();
    const auto* series = qobject_cast<QPieSeries*>(chart->series().value(0));
    if (!series || plot.isEmpty()) {
        return;
    }
    // The centre and radius come from the same fractions the series was given. Example: a 400 by
    // 300 plot with pie size 0.62 gives radius 150 * 0.62 = 93.
    const QPointF centre(plot.left() + plot.width() * series->horizontalPosition(),
                         plot.top() + plot.height() * series->verticalPosition());
    const double radius = std::min(plot.width(), plot.height()) / 2 * series->pieSize();
    const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    double total = 0;
    for (const auto& p : data.points) {
        total += std::max(0.0, p.value);
    }
    // When every value is zero or negative there are no slices, so nothing is drawn.
    if (total <= 0) {
        return;
    }
    // Example: depth 20 per cent on radius 93 gives a side of 9.3 pixels.
    const double depth = radius * data.depthPercent / 100.0 * 0.5;
    double start = data.rotation;
    for (const auto& p : data.points) {
        const double span = std::max(0.0, p.value) / total * 360.0;
        // Qt's pie angles run clockwise from twelve o'clock; QPainterPath's anticlockwise
        // from three o'clock.
        const double pathStart = 90.0 - start;
        if (depth > 0) {
            QPainterPath side;
            // The side is the union of copies of the sector shifted down in half-pixel steps, from
            // the full depth to just above 0, which fills a solid band under the rim.
            for (double d = depth; d > 0; d -= 0.5) {
                QPainterPath sector;
                sector.moveTo(centre + QPointF(0, d));
                // A negative span runs the arc clockwise, matching the slice.
                sector.arcTo(disc.translated(0, d), pathStart, -span);
                sector.closeSubpath();
                side = side.united(sector);
            }
            auto* item = new QGraphicsPathItem(side, chart);
            item->setBrush(p.color.darker(150));
            item->setPen(QPen(p.color.darker(200), 0.5));
            item->setZValue(kSeriesZ - 0.5);
            item->setData(0, kDecorationTag);
        }
        if (data.showMarks && p.value > 0) { // a slice that is not drawn gets no mark
            const double mid = (start + span / 2) * M_PI / 180.0;
            // Screen y grows downward: at 0 degrees this points straight up (0, -1), at 90 degrees
            // to the right (1, 0).
            const QPointF dir(std::sin(mid), -std::cos(mid));
            auto* line = new QGraphicsLineItem(
                QLineF(centre + dir * radius, centre + dir * (radius * 1.12)), chart);
            line->setPen(QPen(Qt::black, 0.75));
            line->setZValue(99);
            line->setData(0, kDecorationTag);
            QPointF anchor = centre + dir * (radius * 1.22);
            if (dir.y() > 0) {
                // Marks on the lower half move down by the depth, clear of the side.
                anchor.ry() += depth;
            }
            AddMark(chart, FormatNumber(p.value, data.markFormat), anchor, false);
        }
        start += span;
    }
}

} // namespace

QChart* BuildChart(const ChartData& data) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(6, 4, 10, 4));
    QStringList lines;
    for (const QString& line : data.title) {
        // The title is escaped, so signs such as < and & show as typed, while the <br> joins break
        // it into its lines.
        lines << line.toHtmlEscaped();
    }
    chart->setTitle(lines.join(QStringLiteral("<br>")));
    chart->setTitleFont(PixelFont(data.titlePointSize, data.titleBold));
    chart->setTitleBrush(data.titleColor);
    if (data.gradient) {
        // In object mode, stop 0 is at the bottom edge of the background and stop 1 at its top.
        QLinearGradient g(0, 1, 0, 0);
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, data.gradientStart);
        g.setColorAt(1, data.gradientEnd);
        chart->setBackgroundBrush(g);
    } else {
        chart->setBackgroundBrush(data.background);
    }
    chart->setBackgroundPen(QPen(QColor(0x80, 0x80, 0x80), 0.75));
    chart->legend()->setVisible(data.showLegend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(PixelFont(8));
    switch (data.kind) {
    case ChartKind::Bar:
        AddBars(chart, data);
        // A legend of a bar chart names the bars, one entry per point.
        break;
    case ChartKind::Area:
        AddArea(chart, data);
        // Hidden whatever showLegend says.
        chart->legend()->setVisible(false);
        break;
    case ChartKind::Pie:
        AddPie(chart, data);
        break;
    case ChartKind::Line:
        AddLines(chart, data);
        break;
    }
    return chart;
}

void DecorateChart(QChart* chart, const ChartData& data) {
    // Removing earlier decorations first means repeated calls do not pile up.
    for (QGraphicsItem* item : chart->childItems()) {
        if (item->data(0).toInt() == kDecorationTag) {
            delete item;
        }
    }
    if (data.kind == ChartKind::Pie) {
        DecoratePie(chart, data);
        return;
    }
    // Line charts get no value marks; bars and area use the first series to place them.
    if (!data.showMarks || data.kind == ChartKind::Line || chart->series().isEmpty()) {
        return;
    }
    QAbstractSeries* series = chart->series().front();
    for (std::size_t i = 0; i < data.points.size(); ++i) {
        // Category i at its value maps to the top of bar i or to point i of the area, and the mark
        // sits above it.
        const QPointF at =
            chart->mapToPosition(QPointF(static_cast<double>(i), data.points[i].value), series);
        AddMark(chart, FormatNumber(data.points[i].value, data.markFormat), at, true);
    }
}

} // namespace platform::chart
