#pragma once
#include <QColor>
#include <QImage>

#include <functional>

class QPainter;
class QWidget;

// The colour gradients of the backgrounds: 0 None, 1 Denim, 2 Mint, 3 Slate, 4 Coffee,
// 5 Dusk, 6 Forest, 7 Plum. Each channel has a centre value and a fall-off towards the edges.
struct GradientChannels {
    int redCentre = 0;
    int redFallOff = 0;
    int greenCentre = 0;
    int greenFallOff = 0;
    int blueCentre = 0;
    int blueFallOff = 0;
};

// The row of the kind (only its low seven bits count); kind 0 is the system's window colour
// with no fall-off, a kind above 7 has no colours (all zero).
GradientChannels GradientColors(int kind);

// Paints the main screen's background picture: lightest in the middle, darkening evenly
// towards the top and the bottom. Returns whether the picture is to be shown (not for 0).
bool PaintBackground(QImage& picture, int kind);

// Fills the picture with a vertical shade of one colour, from a bright end (1.35 times the
// colour) to a dark end (0.4 times it): bright at the top, or at the bottom when `darkAtTop`.
void PaintShade(bool darkAtTop, QImage& picture, const QColor& colour);

// Paints a whole window area of the given size the way the debt screens show their
// background: the gradient of the kind from the middle outwards, or the window colour for 0.
void PaintScreenBackground(QPainter& painter, const QSize& area, int kind);
// Makes `window` paint that background under its children whenever it is painted; `kind`
// is asked each time.
void InstallScreenBackground(QWidget* window, std::function<int()> kind);
