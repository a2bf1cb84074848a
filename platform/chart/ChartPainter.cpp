#include "platform/chart/ChartPainter.h"

#include "platform/chart/ChartBuilder.h"

#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

namespace platform::chart {

void PaintChart(QPainter& painter, const QRectF& rect, const ChartData& data) {
    if (rect.isEmpty()) {
        return;
    }
    QGraphicsScene scene;
    QChart* chart = BuildChart(data);
    scene.addItem(chart);
    // The chart is laid out in report units, one unit a pixel of its own coordinates.
    const QRectF area(0, 0, rect.width(), rect.height());
    // Inset by half a unit so that the frame line is not cut at the edges.
    chart->setGeometry(area.adjusted(0.5, 0.5, -0.5, -0.5));
    chart->layout()->activate();
    DecorateChart(chart, data);
    scene.setSceneRect(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    scene.render(&painter, rect, area, Qt::IgnoreAspectRatio);
    painter.restore();
}

} // namespace platform::chart
