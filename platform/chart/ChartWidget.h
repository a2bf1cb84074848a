#pragma once
#include "platform/chart/ChartData.h"

#include <QtCharts/QChartView>

namespace platform::chart {

// A chart on a screen, drawn from its description.
class TAVIXPLATFORM_EXPORT ChartWidget : public QChartView {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    void setChartData(const ChartData& data);
    const ChartData& chartData() const { return data_; }

private:
    ChartData data_;
};

} // namespace platform::chart
