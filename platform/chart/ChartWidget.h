#pragma once
#include "ChartSpec.h"

#include <QtCharts/QChartView>

namespace platform::chart {

// A chart on a screen, drawn from its description.
class TAVIXPLATFORM_EXPORT ChartWidget : public QChartView {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    void setSpec(const ChartSpec& spec);
    const ChartSpec& spec() const { return spec_; }

private:
    ChartSpec spec_;
};

} // namespace platform::chart
