#include "platform/chart/ChartWidget.h"

#include "platform/chart/ChartBuilder.h"

namespace platform::chart {

ChartWidget::ChartWidget(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing, true);
    setFrameShape(QFrame::NoFrame);
    setChartData(data_);
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::setChartData(const ChartData& data) {
    data_ = data;
    // Heard by a screen reader (Tab reaches the chart) as its title, then its values.
    const QString title = data_.title.join(u' ').simplified();
    setAccessibleName(title.isEmpty() ? QStringLiteral("Chart") : title);
    setAccessibleDescription(SpokenValues(data_));
    QChart* old = chart();
    QChart* fresh = BuildChart(data_);
    // Marks and pie sides follow the plot area whenever the widget is resized.
    connect(fresh, &QChart::plotAreaChanged, this,
            [this, fresh](const QRectF&) { DecorateChart(fresh, data_); });
    setChart(fresh);
    delete old;
    DecorateChart(fresh, data_);
}

} // namespace platform::chart
