/*
 * Works out the largest value a chart shows, which sets the automatic top of its value axis, and
 * the text a screen reader speaks for the chart's bars, slices and lines.
 */
#include "platform/chart/ChartData.h"

#include "platform/chart/NumberFormat.h"

#include <algorithm>

namespace platform::chart {

double ChartData::maxValue() const {
    // Starting from 0 means all-negative data gives 0.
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

QString SpokenValues(const ChartData& data) {
    QStringList parts;
    for (const ChartPoint& p : data.points) {
        // The label's inner blanks are collapsed, and trimming drops the leading blank when the
        // label is empty.
        parts << (p.label.simplified() + u' ' + FormatNumber(p.value, data.markFormat)).trimmed();
    }
    const QString unit = data.bottomAxisTitle.toLower();
    for (const ChartLine& line : data.lines) {
        QStringList values;
        const auto say = [&](const std::pair<double, double>& point) {
            values << FormatNumber(point.second, data.leftAxisFormat) + QStringLiteral(" at ") +
                          (FormatNumber(point.first, QStringLiteral("#,##0.###")) + u' ' + unit)
                              .trimmed();
        };
        const std::size_t n = line.points.size();
        // Example: 30 points give step 41 / 12 = 3, so indices 0, 3, ..., 27 are spoken, then
        // index 29 below because 29 % 3 is not 0. With 12 points or fewer, the step is 1 and every
        // point is spoken.
        const std::size_t step = std::max<std::size_t>(1, (n + 11) / 12);
        for (std::size_t i = 0; i < n; i += step) {
            say(line.points[i]);
        }
        if (n > 0 && (n - 1) % step != 0) {
            say(line.points[n - 1]);
        }
        parts << line.name + QStringLiteral(": ") + values.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace platform::chart
