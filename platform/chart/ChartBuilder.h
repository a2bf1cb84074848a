#pragma once
#include "platform/chart/ChartData.h"

#include <QtCharts/QChart>

namespace platform::chart {

// Builds a Qt chart from a chart description. Fonts are sized in pixels of the chart's own
// coordinates, so the chart scales cleanly onto any device.
TAVIXPLATFORM_EXPORT QChart* BuildChart(const ChartData& data);

// Adds what Qt Charts does not draw itself: the value marks and the side of a pie with
// depth. Call it whenever the chart's geometry has changed; it replaces earlier ones.
TAVIXPLATFORM_EXPORT void DecorateChart(QChart* chart, const ChartData& data);

} // namespace platform::chart
