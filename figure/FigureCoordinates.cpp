#include "figure/FigureCoordinates.h"

#include "util/AppError.h"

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

bool snapsOn(std::int16_t snap, float spacing) { return snap == 1 && spacing != 0 && std::isfinite(spacing); }

}

double ToUserX(const FigureSettingsRecord& fs, float x)
{
    return wholeUnits(divide(x - fs.OriginX, fs.ZoomFactorX));
}

double ToUserY(const FigureSettingsRecord& fs, float y, double pictureHeight)
{
    return wholeUnits(divide(pictureHeight - y - fs.OriginY, fs.ZoomFactorY));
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
    const double n = nearestStep((pictureHeight - y - fs.OriginY) / fs.GridY);
    return static_cast<float>(pictureHeight - fs.OriginY - static_cast<float>(n) * fs.GridY);
}
