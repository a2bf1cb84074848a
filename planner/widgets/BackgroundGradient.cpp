/*
 * Draws the background gradients and panel shades. GradientColors turns a kind into centre and
 * fall-off values for each channel, and GradientLine steps each channel down linearly from the
 * middle row outwards. PaintBackground writes those rows straight into an image, while
 * PaintScreenBackground paints the same rows with a QPainter. ScreenBackground is an event filter
 * that calls PaintScreenBackground on each paint of its window. PaintShade fills an image with a
 * top-to-bottom blend of one colour.
 */
#include "planner/widgets/BackgroundGradient.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

QColor WindowColour() {
    return QApplication::palette().color(QPalette::Window);
}

struct Channels {
    int red;
    int green;
    int blue;
};

// The colour of line `a` counted from the middle outwards, of `half` lines.
Channels GradientLine(const GradientChannels& c, int a, int half) {
    return {c.redCentre - a * c.redFallOff / half, c.greenCentre - a * c.greenFallOff / half,
            c.blueCentre - a * c.blueFallOff / half};
}

QRgb Rgb(const Channels& c) {
    // Clamping keeps each channel within 0..255 when a fall-off exceeds its centre.
    return qRgb(std::clamp(c.red, 0, 255), std::clamp(c.green, 0, 255), std::clamp(c.blue, 0, 255));
}

void FillRow(QImage& image, int row, QRgb colour) {
    // Writes whole rows as 32-bit pixels, which is why callers first convert to RGB32 or ARGB32.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    std::fill(line, line + image.width(), colour);
}

class ScreenBackground : public QObject {
public:
    ScreenBackground(QWidget* window, std::function<int()> kind)
        : QObject(window), kind_(std::move(kind)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* window = static_cast<QWidget*>(watched);
            QPainter painter(window);
            PaintScreenBackground(painter, window->size(), kind_());
        }
        // Returns false so the paint event still reaches the window, which draws over the
        // background.
        return false;
    }

private:
    std::function<int()> kind_;
};

} // namespace

GradientChannels GradientColors(int kind) {
    static constexpr std::array<GradientChannels, 8> kTable{{
        {},
        {0, 0, 144, 128, 176, 128},     // Denim
        {151, 130, 200, 163, 170, 150}, // Mint
        {160, 153, 181, 170, 190, 178}, // Slate
        {252, 199, 214, 199, 167, 165}, // Coffee
        {156, 134, 205, 181, 205, 181}, // Dusk
        {0, 0, 176, 128, 144, 128},     // Forest
        {209, 148, 122, 110, 179, 153}, // Plum
    }};
    // Only the low seven bits select the row: kind 129 gives row 1.
    const int k = kind & 0x7F;
    if (k == 0) {
        const QColor w = WindowColour();
        // Kind 0 is the window colour with zero fall-off, which gives a flat fill.
        return {w.red(), 0, w.green(), 0, w.blue(), 0};
    }
    return k <= 7 ? kTable[k] : GradientChannels{};
}

bool PaintBackground(QImage& picture, int kind) {
    if (kind == 0) {
        return false;
    }
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32) {
        picture = picture.convertToFormat(QImage::Format_RGB32);
    }
    const GradientChannels colours = GradientColors(kind);
    const int half = picture.height() / 2;
    // Rows are filled in mirrored pairs: a = 0 gives the two centre rows, the lightest.
    for (int a = 0; a < half; ++a) {
        const QRgb colour = Rgb(GradientLine(colours, a, half));
        FillRow(picture, half - 1 - a, colour);
        FillRow(picture, half + a, colour);
    }
    return true;
}

void PaintShade(bool darkAtTop, QImage& picture, const QColor& colour) {
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32) {
        picture = picture.convertToFormat(QImage::Format_RGB32);
    }
    const QColor c = colour.toRgb();
    // If a bright channel would pass 255, all three are scaled by 255 / brightest so their ratios
    // hold; red 200 gives 270, so each bright channel is multiplied by 255/270.
    int bright[3] = {c.red() * 135 / 100, c.green() * 135 / 100, c.blue() * 135 / 100};
    const int dark[3] = {c.red() * 40 / 100, c.green() * 40 / 100, c.blue() * 40 / 100};
    const int brightest = std::max({bright[0], bright[1], bright[2]});
    if (brightest > 255) {
        for (int& b : bright) {
            b = b * 255 / brightest;
        }
    }
    const int height = picture.height();
    for (int r = 0; r < height; ++r) {
        // t runs from 0 to height - 1, and darkAtTop reverses it so the dark end is at the top.
        const int t = darkAtTop ? height - 1 - r : r;
        int channel[3];
        for (int i = 0; i < 3; ++i) {
            channel[i] = bright[i] - (bright[i] - dark[i]) * t / height;
        }
        FillRow(picture, r, Rgb({channel[0], channel[1], channel[2]}));
    }
}

void PaintScreenBackground(QPainter& painter, const QSize& area, int kind) {
    // The whole area first gets the window colour, which is all that shows for kind 0.
    painter.fillRect(QRect(QPoint(0, 0), area), WindowColour());
    if (kind == 0) {
        return;
    }
    const GradientChannels colours = GradientColors(kind);
    const int half = area.height() / 2;
    for (int a = 0; a < half; ++a) {
        const QColor colour = QColor::fromRgb(Rgb(GradientLine(colours, a, half)));
        painter.fillRect(0, half - 1 - a, area.width(), 1, colour);
        painter.fillRect(0, half + a, area.width(), 1, colour);
    }
}

void InstallScreenBackground(QWidget* window, std::function<int()> kind) {
    // The filter is parented to the window, so it is deleted along with the window.
    window->installEventFilter(new ScreenBackground(window, std::move(kind)));
}
