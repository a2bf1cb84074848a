#pragma once
#include "platform/chart/ChartData.h"

#include <QRectF>

class QPainter;

namespace platform::chart {

// Draws the chart into a rectangle of the painter's coordinates (report units on a page).
TAVIXPLATFORM_EXPORT void PaintChart(QPainter& painter, const QRectF& rect, const ChartData& data);

} // namespace platform::chart
