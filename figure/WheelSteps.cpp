/*
 * Turns wheel movement into scroll distances and whole zoom notches; only the notch count keeps
 * state between calls.
 */
#include "figure/WheelSteps.h"

#include <utility>

QPointF WheelScrollTwips(QPointF pixelDelta, QPointF angleDelta, bool shift, int linesPerNotch,
                         double twipsPerPixel)
{
    QPointF pixels = !pixelDelta.isNull()
        ? pixelDelta
        : angleDelta / WheelNotch * (linesPerNotch * WheelLinePixels);
    if (shift && pixels.x() == 0)
        pixels = QPointF(pixels.y(), 0);
    // Turning away from the user shows what lies above, or to the left.
    return -pixels * twipsPerPixel;
}

int WheelNotches::take(int angleDelta)
{
    if ((pending_ > 0 && angleDelta < 0) || (pending_ < 0 && angleDelta > 0))
        pending_ = 0;
    pending_ += angleDelta;
    // Division truncates toward zero, so the rest keeps its sign: 100 then 50 gives one notch and
    // leaves 30.
    const int notches = pending_ / WheelNotch;
    pending_ -= notches * WheelNotch;
    return notches;
}
