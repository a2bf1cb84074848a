#include "ChartData.h"

#include <algorithm>

namespace platform::chart {

double ChartData::maxValue() const {
    double m = 0;
    for (const auto& p : points) {
        m = std::max(m, p.value);
    }
    return m;
}

} // namespace platform::chart
