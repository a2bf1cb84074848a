#pragma once
#include "platform/PlatformExport.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>

namespace platform::report {

// Report units: the layout grid of 96 units per inch. Every position and size of a report,
// and of its display list, is given in these units.
inline constexpr double kUnitsPerInch = 96.0;
constexpr double Inches(double inches) {
    return inches * kUnitsPerInch;
}
constexpr double Millimetres(double mm) {
    return mm * kUnitsPerInch / 25.4;
}
// A font's height in report units.
constexpr double PointsToUnits(double points) {
    return points * kUnitsPerInch / 72.0;
}

struct TAVIXPLATFORM_EXPORT FontStyle {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // The font for a device of the given logical resolution that is painted through a
    // transform of report units: its glyphs come out pointSize tall on paper.
    QFont toQFont(double deviceDpi = kUnitsPerInch) const;
    bool operator==(const FontStyle&) const = default;
};

inline FontStyle Arial(double points, bool bold = false, bool italic = false,
                       bool underline = false) {
    return FontStyle{QStringLiteral("Arial"), points, bold, italic, underline};
}

// A Windows colour value: red in the low byte, then green, then blue.
TAVIXPLATFORM_EXPORT QColor FromWinColor(std::int32_t value);
TAVIXPLATFORM_EXPORT std::int32_t ToWinColor(const QColor& color);

// Maps the families the reports ask for (Arial) onto installed metric-compatible ones, once.
TAVIXPLATFORM_EXPORT void EnsureReportFonts();

} // namespace platform::report
