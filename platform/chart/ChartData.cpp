#include "platform/chart/ChartData.h"

#include <algorithm>

namespace platform::chart {

double ChartData::maxValue() const {
    double m = 0;
    for (const auto& p : points) {
        m = std::max(m, p.value);
    }
    for (const auto& line : lines) {
        for (const auto& p : line.points) {
            m = std::max(m, p.second);
        }
    }
    return m;
}

} // namespace platform::chart
