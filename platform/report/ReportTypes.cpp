#include "platform/report/ReportTypes.h"

#include <QFontDatabase>

namespace platform::report {

QFont FontStyle::toQFont(double deviceDpi) const {
    EnsureReportFonts();
    QFont font(family);
    // Point sizes are turned into pixels with the device's resolution; the painter's
    // transform already scales report units onto the device, so compensate for it.
    font.setPointSizeF(pointSize * kUnitsPerInch / deviceDpi);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Unhinted outlines give the same line breaks on screen, paper and PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QColor FromWinColor(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

std::int32_t ToWinColor(const QColor& color) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                     (static_cast<std::uint32_t>(color.green()) << 8) |
                                     (static_cast<std::uint32_t>(color.blue()) << 16));
}

void EnsureReportFonts() {
    static const bool done = [] {
        // Liberation Sans has Arial's metrics, so texts wrap and align as designed.
        const QStringList families = QFontDatabase::families();
        for (const QString& candidate :
             {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}) {
            if (families.contains(candidate)) {
                QFont::insertSubstitution(QStringLiteral("Arial"), candidate);
                break;
            }
        }
        return true;
    }();
    (void)done;
}

} // namespace platform::report
