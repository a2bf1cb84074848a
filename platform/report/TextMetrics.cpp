#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>

namespace platform::report {
namespace {

// A device of exactly 96 dots per inch, so that one pixel is one report unit.
const QPaintDevice* UnitDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(kUnitsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

QFontMetricsF Metrics(const FontStyle& font) {
    return QFontMetricsF(font.toQFont(UnitDevice()->logicalDpiY()), UnitDevice());
}

} // namespace

QSizeF TextSize(const QString& text, const FontStyle& font) {
    const QRectF r = Metrics(font).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, text);
    return r.size();
}

double WrappedTextHeight(const QString& text, const FontStyle& font, double width) {
    if (text.isEmpty()) {
        return 0;
    }
    const QRectF r = Metrics(font).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
    return r.height();
}

double LineHeight(const FontStyle& font) {
    return Metrics(font).height();
}

} // namespace platform::report
