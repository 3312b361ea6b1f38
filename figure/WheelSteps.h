#pragma once
// The mouse wheel over a figure: how far a turn scrolls, and the whole
// notches of a zooming turn.
#include <QPointF>

// Wheels report eighths of a degree, 120 to a notch; touchpads and fine
// wheels send parts of one.
inline constexpr int WheelNotch = 120;
// A notch scrolls the desktop's number of lines (three by default), each of
// this many screen pixels.
inline constexpr double WheelLinePixels = 20;

// How far, in twips of the picture along x and y, a turn moves the view:
// the pixels a touchpad reports, else the notches' lines. Positive values
// move the view right and down. Shift turns a vertical turn sideways.
QPointF WheelScrollTwips(QPointF pixelDelta, QPointF angleDelta, bool shift, int linesPerNotch,
                         double twipsPerPixel);

// Adds the parts of notches up: each call gives the whole notches reached
// (positive away from the user), keeping the rest. A turn the other way
// starts afresh.
class WheelNotches {
public:
    int take(int angleDelta);

private:
    int pending_ = 0;
};
