#include "ChartWidget.h"

#include "ChartBuilder.h"

namespace platform::chart {

ChartWidget::ChartWidget(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing, true);
    setFrameShape(QFrame::NoFrame);
    setSpec(spec_);
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::setSpec(const ChartSpec& spec) {
    spec_ = spec;
    QChart* old = chart();
    QChart* fresh = BuildChart(spec_);
    // Marks and pie sides follow the plot area whenever the widget is resized.
    connect(fresh, &QChart::plotAreaChanged, this,
            [this, fresh](const QRectF&) { DecorateChart(fresh, spec_); });
    setChart(fresh);
    delete old;
    DecorateChart(fresh, spec_);
}

} // namespace platform::chart
