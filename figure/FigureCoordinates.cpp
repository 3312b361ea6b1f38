#include "figure/FigureCoordinates.h"

#include "engine/FigureSettings.h"
#include "util/AppError.h"
#include "util/NumberText.h"
#include "util/Rounding.h"

namespace {

double divide(double value, double by)
{
    if (by == 0)
        throw AppError(err::DivisionByZero, "division by zero");
    return value / by;
}

}

std::int32_t ToUserX(float x)
{
    return ToLong(divide(x - FigureSettings.OriginX, FigureSettings.ZoomFactorX));
}

std::int32_t ToUserY(float y, double pictureHeight)
{
    return ToLong(divide(pictureHeight - y - FigureSettings.OriginY, FigureSettings.ZoomFactorY));
}

float SnapX(float x)
{
    const auto& fs = FigureSettings;
    if (fs.SnapGridX != 1)
        return x;
    const std::int16_t n = RoundToInteger(divide(x - fs.OriginX, fs.GridX));
    return fs.OriginX + n * fs.GridX;
}

float SnapY(float y, double pictureHeight)
{
    const auto& fs = FigureSettings;
    if (fs.SnapGridY != 1)
        return y;
    const std::int16_t n = RoundToInteger(divide(pictureHeight - y - fs.OriginY, fs.GridY));
    return static_cast<float>(pictureHeight - fs.OriginY - n * fs.GridY);
}
