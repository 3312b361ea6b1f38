/*
 * Works out zoom factors and origins from the sizes of paper, window and drawing. Fitting and
 * region zoom follow one path: a magnitude for each axis, the smaller taken for both so that
 * nothing is cut off, the current signs put back, then an origin that centres the result. Both end
 * in viewOf, which refuses what a single-precision view can't hold. No state is kept between
 * calls.
 */
#include "engine/ZoomView.h"

#include "engine/FigureSettings.h"
#include "settings/SettingKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double SingleMax = std::numeric_limits<float>::max();

bool single(double value) { return std::isfinite(value) && std::fabs(value) <= SingleMax; }

float signOf(float factor) { return factor < 0 ? -1.0f : 1.0f; }

// The origin (mm) that puts the centre c (user units) at the paper's place
// at (mm), whole millimetres.
double centredOrigin(double atMm, double c, double factor)
{
    return std::nearbyint(atMm - c * factor / TwipsPerMillimetre);
}

// The magnitude that puts a length of extent units into room twips; none
// for an extent without length.
std::optional<double> magnitude(double room, double extent)
{
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(extent > 0))
        return std::nullopt;
    return room / extent;
}

std::optional<ZoomView> viewOf(double fx, double fy, double ox, double oy)
{
    // The range is checked before narrowing, since converting a double beyond the float range is
    // undefined.
    if (!single(fx) || !single(fy) || !single(ox) || !single(oy))
        return std::nullopt;
    ZoomView view{float(fx), float(fy), float(ox), float(oy)};
    // A tiny double passes the range check yet can become 0 as a float, so zero is tested after
    // narrowing.
    if (view.zoomX == 0 || view.zoomY == 0)
        return std::nullopt;
    return view;
}

}

ZoomView ViewOf(const FigureSettingsRecord& record)
{
    return {record.ZoomFactorX, record.ZoomFactorY, record.OriginX / TwipsPerMillimetre,
            record.OriginY / TwipsPerMillimetre};
}

ZoomView ActualSizeView()
{
    return {keys::ZoomFactorX.def, keys::ZoomFactorY.def, keys::OriginX.def, keys::OriginY.def};
}

bool FactorFits(float factor, float gridSpacing)
{
    // Multiplied as doubles, so that a product too large for a float is still measured correctly.
    return std::isfinite(factor) && factor != 0 && single(double(factor) * gridSpacing);
}

std::optional<ZoomView> FitView(const DrawingExtent& extent, double paperWidthMm, double paperHeightMm,
                                const ZoomView& current)
{
    // Paper 210 mm wide leaves 190 mm; below 21 mm the room stays at 1 mm, which keeps the
    // magnitude positive.
    const double roomX = std::max(paperWidthMm - 2 * FitMarginMm, 1.0) * TwipsPerMillimetre;
    const double roomY = std::max(paperHeightMm - 2 * FitMarginMm, 1.0) * TwipsPerMillimetre;
    const auto mx = magnitude(roomX, extent.width());
    const auto my = magnitude(roomY, extent.height());
    double f = std::fabs(current.zoomX);
    // Room of 9000 by 6000 twips and an extent of 100 by 50 units give 90 and 120; 90 wins, as 120
    // would need 12000 twips of width. A flat extent uses its one limit, a single point the
    // current zoom.
    if (mx && my)
        f = std::min(*mx, *my);
    else if (mx || my)
        f = mx ? *mx : *my;
    const double fx = signOf(current.zoomX) * f;
    const double fy = signOf(current.zoomY) * f;
    return viewOf(fx, fy, centredOrigin(paperWidthMm / 2, (extent.left + extent.right) / 2, fx),
                  centredOrigin(paperHeightMm / 2, (extent.bottom + extent.top) / 2, fy));
}

std::optional<ZoomView> ZoomToRegionView(const DrawingExtent& region, double viewLeft, double viewTop,
                                         double viewWidth, double viewHeight, double pictureHeight,
                                         const ZoomView& current)
{
    const auto mx = magnitude(viewWidth, region.width());
    const auto my = magnitude(viewHeight, region.height());
    if (!mx && !my)
        return std::nullopt;
    const double f = mx && my ? std::min(*mx, *my) : (mx ? *mx : *my);
    const double fx = signOf(current.zoomX) * f;
    const double fy = signOf(current.zoomY) * f;
    // The region's centre at the view's centre: X = OriginX + x fx from the
    // left edge, Y = Height - OriginY - y fy from the top.
    const double cx = (region.left + region.right) / 2;
    const double cy = (region.bottom + region.top) / 2;
    const double originX = viewLeft + viewWidth / 2 - cx * fx;
    // With a picture 10000 high, a view from 1000 to 3000, cy 50 and fy 20, this gives 7000; the
    // centre is then drawn at 10000 - 7000 - 1000 = 2000, the middle of the view.
    const double originY = pictureHeight - (viewTop + viewHeight / 2) - cy * fy;
    return viewOf(fx, fy, originX / TwipsPerMillimetre, originY / TwipsPerMillimetre);
}

bool ExtentOffPaper(const DrawingExtent& extent, double paperWidthMm, double paperHeightMm, const ZoomView& view)
{
    const double ox = double(view.originX) * TwipsPerMillimetre;
    const double oy = double(view.originY) * TwipsPerMillimetre;
    const double x1 = ox + extent.left * view.zoomX, x2 = ox + extent.right * view.zoomX;
    const double y1 = oy + extent.bottom * view.zoomY, y2 = oy + extent.top * view.zoomY;
    const double w = paperWidthMm * TwipsPerMillimetre, h = paperHeightMm * TwipsPerMillimetre;
    // A negative factor swaps the ends, hence max and min. An extent that just touches an edge
    // counts as on the paper.
    return std::max(x1, x2) < 0 || std::min(x1, x2) > w || std::max(y1, y2) < 0 || std::min(y1, y2) > h;
}
