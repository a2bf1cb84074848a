#pragma once
#include "platform/PlatformExport.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace platform::chart {

enum class ChartKind { Bar, Area, Pie, Line };

struct ChartPoint {
    QString label;
    double value = 0;
    QColor color;
};

// One line of a line chart: (x, y) points joined in order, named in the legend.
struct ChartLine {
    QString name;
    QColor color;
    std::vector<std::pair<double, double>> points;
    // Drawn as separate round marks, not joined.
    bool pointsOnly = false;
};

// A chart described as data. The chart component draws it on screens and into report pages;
// sizes of texts are in points of the 96-per-inch layout grid.
struct TAVIXPLATFORM_EXPORT ChartData {
    ChartKind kind = ChartKind::Bar;
    QStringList title; // one entry per title line
    double titlePointSize = 10;
    bool titleBold = false;
    QColor titleColor = Qt::black;
    std::vector<ChartPoint> points;
    // Line only: the lines, over a numeric bottom axis.
    std::vector<ChartLine> lines;

    // Value marks: a small box with the value beside every bar, area point or slice.
    bool showMarks = true;
    QString markFormat = QStringLiteral("#,##0.###");

    bool showLegend = false;
    bool showAxes = true;
    QString leftAxisFormat = QStringLiteral("#,##0.###");
    QString bottomAxisTitle;
    QString leftAxisTitle;
    // Fixed value range of the left axis; the maximum is automatic when not above the minimum.
    double axisMin = 0;
    double axisMax = 0;

    // Background: a plain colour, or a gradient from gradientStart (bottom) to gradientEnd (top).
    QColor background = Qt::white;
    bool gradient = false;
    QColor gradientStart = Qt::white;
    QColor gradientEnd = Qt::white;

    // Pie only: the depth of its side in per cent of the radius (0 flat), and the angle at
    // which the first slice starts, in degrees clockwise from twelve o'clock.
    double depthPercent = 0;
    double rotation = 0;

    double maxValue() const;
};

// What a screen reader says of a chart besides its title: each bar, point or slice with its
// value ("Normal 398, Accelerated 135"), and each line with its values at its start, at up to
// a dozen even steps and at its end ("Normal payoff: $1,200 at 0 months, ...").
TAVIXPLATFORM_EXPORT QString SpokenValues(const ChartData& data);

} // namespace platform::chart
