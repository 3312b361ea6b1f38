/*
 * Converts between picture positions and user units, formats the read-out and snaps positions to
 * the grid. The vertical routines measure from the picture's bottom edge, so they need its height,
 * while snapping hands back a position from the top again. A zoom factor of 0 raises the division
 * error in the conversions; the read-out's decimals fall back to 0 instead.
 */
#include "figure/FigureCoordinates.h"

#include "util/AppError.h"
#include "util/NumberText.h"

#include <algorithm>
#include <charconv>

#include <cmath>

namespace {

double divide(double value, double by)
{
    if (by == 0)
        throw AppError(err::DivisionByZero, "division by zero");
    return value / by;
}

double wholeUnits(double value)
{
    return std::nearbyint(value) + 0.0;   // halves to even; no negative zero
}

// The nearest whole number of steps; an exact half rounds down (2.5 gives 2,
// -2.5 gives -3).
double nearestStep(double steps)
{
    const double f = std::floor(steps);
    return steps - f > 0.5 ? f + 1 : f;
}

// Only the value 1 turns snapping on.
bool snapsOn(std::int16_t snap, float spacing) { return snap == 1 && spacing != 0 && std::isfinite(spacing); }

}

double ToUserX(const FigureSettingsRecord& fs, float x)
{
    return wholeUnits(divide(x - fs.OriginX, fs.ZoomFactorX));
}

double ToUserY(const FigureSettingsRecord& fs, float y, double pictureHeight)
{
    // Height 10000, y 4000, origin 1000 and zoom 20 give 5000 / 20 = 250.
    return wholeUnits(divide(pictureHeight - y - fs.OriginY, fs.ZoomFactorY));
}

double UserX(const FigureSettingsRecord& fs, float x) { return divide(x - fs.OriginX, fs.ZoomFactorX); }

double UserY(const FigureSettingsRecord& fs, float y, double pictureHeight)
{
    return divide(pictureHeight - y - fs.OriginY, fs.ZoomFactorY);
}

int ReadoutDecimals(double twipsPerPixel, float zoom)
{
    // At 15 twips a pixel, zoom 150 makes a pixel 0.1 unit and gives 1 decimal; zoom 600 makes it
    // 0.025 and gives 2. A zoom of 0 gives infinity, caught below.
    const double pixel = twipsPerPixel / std::fabs(double(zoom));
    if (!std::isfinite(pixel) || !(pixel > 0))
        return 0;
    // A little slack, so that a pixel of exactly 0.1 unit asks for 1 decimal.
    return std::clamp(int(std::ceil(-std::log10(pixel) - 1e-9)), 0, 15);
}

std::string ReadoutText(double value, int decimals)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return DoubleText(value);
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, r.ptr);
    // A value that rounds to 0 shows no sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

float SnapX(const FigureSettingsRecord& fs, float x)
{
    if (!snapsOn(fs.SnapGridX, fs.GridX))
        return x;
    const double n = nearestStep((x - fs.OriginX) / double(fs.GridX));
    return fs.OriginX + static_cast<float>(n) * fs.GridX;
}

float SnapY(const FigureSettingsRecord& fs, float y, double pictureHeight)
{
    if (!snapsOn(fs.SnapGridY, fs.GridY))
        return y;
    // Height 10000, origin 1000, spacing 500 and y 4200 give 9.6 steps, so 10, and y becomes 4000.
    // An exact half takes the lower step, which lies further down the picture.
    const double n = nearestStep((pictureHeight - y - fs.OriginY) / fs.GridY);
    return static_cast<float>(pictureHeight - fs.OriginY - static_cast<float>(n) * fs.GridY);
}
