/*
 * Measures report text in report units by building font metrics against a 1x1 image set to 96 dots
 * per inch, so one pixel is one report unit. Every function gets its metrics the same way, turning
 * the FontStyle into a QFont with that device's DPI. WrappedTextFitting binary-searches the word
 * ends of the text and calls WrappedTextHeight on each candidate start.
 */
#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>

#include <vector>

namespace platform::report {
namespace {

// A device of exactly 96 dots per inch, so that one pixel is one report unit.
const QPaintDevice* UnitDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 96 / 0.0254 is about 3779.5, rounded to 3780 dots per metre, which Qt reports back as a
        // logical DPI of about 96.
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
    // The huge box never limits the text, so only its own line breaks decide the size.
    const QRectF r = Metrics(font).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, text);
    return r.size();
}

double WrappedTextHeight(const QString& text, const FontStyle& font, double width) {
    if (text.isEmpty()) {
        return 0;
    }
    // Only the width constrains the layout; the 1e6 height leaves room for every wrapped line.
    const QRectF r = Metrics(font).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
    return r.height();
}

qsizetype WrappedTextFitting(const QString& text, const FontStyle& font, double width,
                             double height) {
    // The places where a word ends: a longer start never wraps into fewer lines.
    std::vector<qsizetype> ends;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i].isSpace() && !text[i - 1].isSpace()) {
            ends.push_back(i);
        }
    }
    if (!text.isEmpty() && !text.back().isSpace()) {
        ends.push_back(text.size());
    }
    auto fits = [&](qsizetype length) {
        // The 0.01 tolerance stops a height equal to the limit from failing on rounding.
        return WrappedTextHeight(text.left(length), font, width) <= height + 0.01;
    };
    if (fits(text.size())) {
        return text.size();
    }
    if (ends.empty()) {
        return 0;
    }
    // Searches for the first word end that does not fit and returns the end before it. For
    // example, with ends 5, 11 and 17 and the first two fitting, mid 1 fits, low becomes 2 and 11
    // is returned.
    std::size_t low = 0; // ends[0 .. low) fit
    std::size_t high = ends.size() - 1;
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (fits(ends[mid])) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low == 0 ? 0 : ends[low - 1];
}

double LineHeight(const FontStyle& font) {
    return Metrics(font).height();
}

} // namespace platform::report
