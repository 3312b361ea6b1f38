/*
 * Draws polygons, triangle marks, arrows and aligned text, and scrolls a figure window to the pen.
 * Routines start from the surface's pen and switch units through a SwitchedScale, whose restore()
 * must run before the pen is read again in the caller's units. DrawDoubleArrow is built from two
 * DrawArrow calls. FillPolygon is the exception: it places its corners by the zoom and origin in
 * FigureSettings, not by the pen.
 */
#include "engine/Primitives.h"

#include "engine/FigureHost.h"
#include "engine/FigureSettings.h"
#include "engine/SwitchScale.h"
#include "util/AppError.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::Surface;

namespace {

constexpr double Pi = 3.14159265358979;
// 15 degrees, as the single-precision value the marks have always used.
constexpr float Barb = 0.2617993950843811f;
constexpr platform::Color Red = 255;
constexpr platform::Color Green = 65280;

// The surface in another scale mode for one routine's work; the scale it had
// comes back at restore(), or quietly when the work fails.
class SwitchedScale {
public:
    SwitchedScale(Surface& surface, ScaleSwitch to) : surface_(surface) { SwitchScale(surface, to); }
    ~SwitchedScale()
    {
        if (restored_)
            return;
        // The destructor may run while another exception unwinds, where a second one escaping
        // would end the program.
        try {
            SwitchScale(surface_, ScaleSwitch::Back);
        } catch (...) {
        }
    }
    SwitchedScale(const SwitchedScale&) = delete;
    SwitchedScale& operator=(const SwitchedScale&) = delete;
    void restore()
    {
        // Set first, so that a failing switch reaches the caller and is not tried again by the
        // destructor.
        restored_ = true;
        SwitchScale(surface_, ScaleSwitch::Back);
    }

private:
    Surface& surface_;
    bool restored_ = false;
};

void requirePictureBox(const Surface& surface, const char* routine)
{
    if (surface.isPrinter())
        throw AppError(err::TypeMismatch, std::string(routine) + " needs a picture box");
}

// A pixel coordinate rounded halves to even; far-off values stay far off
// without overflowing.
int pixelOf(double v)
{
    // Converting an out-of-range double to int is undefined, hence the clamp; NaN would pass
    // through it and is handled apart. 2.5 becomes 2 and 3.5 becomes 4.
    constexpr double limit = 1e7;
    if (std::isnan(v))
        return -1;
    return static_cast<int>(std::nearbyint(std::clamp(v, -limit, limit)));
}

// Where PrintAligned puts the text's top-left corner, as multiples of the
// text's width w and height h and of the offset d from the pen.
struct Placement {
    double ofWidth, ofOffsetX, ofHeight, ofOffsetY;
};
constexpr std::array<Placement, 9> Placements{{
    {-1, -1, 0, 1},       // 0 below left
    {-0.5, 0, 0, 1},      // 1 below, centred
    {0, 1, 0, 1},         // 2 below right
    {0, 1, -0.5, 0},      // 3 right, centred vertically
    {0, 1, -1, -1},       // 4 above right
    {-0.5, 0, -1, -1},    // 5 above, centred
    {-1, -1, -1, -1},     // 6 above left
    {-1, -1, -0.5, 0},    // 7 left, centred vertically
    {-0.5, 0, -0.5, 0},   // 8 centred on the pen
}};

}

void FloodFillAtPen(Surface& box)
{
    requirePictureBox(box, "FloodFillAtPen");
    SwitchedScale pixels(box, ScaleSwitch::ToPixels);
    box.floodFill({pixelOf(box.currentX()), pixelOf(box.currentY())}, box.foreColor());
    pixels.restore();
}

void FillPolygon(Surface& surface, const std::vector<PolygonPoint>& points, std::int16_t count)
{
    if (count < 0 || static_cast<std::size_t>(count) > points.size())
        throw AppError(err::Subscript, "more polygon points than given");
    const auto& fs = FigureSettings;
    const double height = surface.height();
    const double tx = surface.twipsPerPixelX();
    const double ty = surface.twipsPerPixelY();
    std::vector<platform::PixelPoint> corners;
    corners.reserve(static_cast<std::size_t>(count));
    // Corners are computed from twips before the switch. Origin 1701, zoom factor 567 and x = 2
    // give (1701 + 1134) / 15 = pixel 189 at 15 twips per pixel; y is taken from the height
    // because user y runs up and pixels run down.
    for (int i = 0; i < count; ++i) {
        const PolygonPoint& p = points[static_cast<std::size_t>(i)];
        corners.push_back({pixelOf((fs.OriginX + p.x * double(fs.ZoomFactorX)) / tx),
                           pixelOf((height - fs.OriginY - p.y * double(fs.ZoomFactorY)) / ty)});
    }
    SwitchedScale pixels(surface, ScaleSwitch::ToPixels);
    surface.polygon(corners);
    pixels.restore();
}

// The pen starts at one corner, the right one for direction 0 and the top one for 1, and three
// steps lead back to it. It then moves two thirds of the height inwards, to the centroid, where
// the fill starts.
void DrawTriangleMark(Surface& surface, float side, std::int16_t direction)
{
    if (direction != 0 && direction != 1)
        throw AppError(err::Internal, "triangle mark direction");
    const double s = side;
    const double sqrt3 = std::sqrt(3.0);
    SwitchedScale mm(surface, ScaleSwitch::ToMillimetres);
    if (direction == 0) {
        surface.lineStep(-s * sqrt3 / 2, s / 2);
        surface.lineStep(0, -s);
        surface.lineStep(s * sqrt3 / 2, s / 2);
        surface.setCurrentX(surface.currentX() - s * sqrt3 / 3);
    } else {
        surface.lineStep(-s / 2, s * sqrt3 / 2);
        surface.lineStep(s, 0);
        surface.lineStep(-s / 2, -s * sqrt3 / 2);
        surface.setCurrentY(surface.currentY() + s * sqrt3 / 3);
    }
    mm.restore();
    // A printer gets the outline alone, as FloodFillAtPen would raise an error for it.
    if (!surface.isPrinter())
        FloodFillAtPen(surface);
}

// The pen marks the tip: it backs up by dx, dy in the surface's own units and draws the shaft
// forward again.
void DrawArrow(Surface& surface, float dx, float dy, float head, platform::Color color)
{
    surface.setCurrentX(surface.currentX() - dx);
    surface.setCurrentY(surface.currentY() - dy);
    surface.lineStep(dx, dy, color);

    SwitchedScale mm(surface, ScaleSwitch::ToMillimetres);
    // Scales the shaft to the head length in millimetres: 3, 4 with head 2 gives e = 0.4 and a
    // vector 1.2, 1.6 of length 2. A zero shaft keeps e at 0, so both barbs shrink to the tip
    // without a division by zero.
    double e = 0;
    if (dx != 0 || dy != 0)
        e = head / std::sqrt(double(dx) * dx + double(dy) * dy);
    // The shaft's direction comes with y up, millimetres go y down.
    const double c = std::cos(double(Barb));
    const double s = std::sin(double(Barb));
    for (const double turn : {1.0, -1.0}) {
        const double tx = surface.currentX();
        const double ty = surface.currentY();
        const float bx = static_cast<float>(tx - c * dx * e - turn * s * dy * e);
        const float by = static_cast<float>(ty - turn * s * dx * e + c * dy * e);
        surface.line(bx, by, tx, ty, color);
    }
    mm.restore();
}

void DrawDoubleArrow(Surface& surface, float value, float angle, float head)
{
    SwitchedScale mm(surface, ScaleSwitch::ToMillimetres);
    surface.circle(0.5);
    mm.restore();
    // Read after the restore, so the centre is in the same units as value.
    const double cx = surface.currentX();
    const double cy = surface.currentY();
    const double half = value / 2.0;
    const auto along = [&](double a) { return std::pair{float(half * std::cos(a)), float(half * std::sin(a))}; };
    const auto [ox, oy] = along(angle);
    const auto [bx, by] = along(angle + Pi);
    // A negative value makes half negative, so for -10 at angle 0 the arrows run from +5 and -5 in
    // to the centre. A positive one moves the pen to the outer ends first, and the arrows point
    // outwards.
    if (value < 0) {
        DrawArrow(surface, ox, oy, head, Red);
        DrawArrow(surface, bx, by, head, Red);
        return;
    }
    surface.setCurrentX(cx + ox);
    surface.setCurrentY(cy + oy);
    DrawArrow(surface, ox, oy, head, Green);
    surface.setCurrentX(cx + bx);
    surface.setCurrentY(cy + by);
    DrawArrow(surface, bx, by, head, Green);
    surface.setCurrentX(cx);
    surface.setCurrentY(cy);
}

int ScrollValueShowing(double pen, double offset, double visible, double extent, const ScrollBarState& bar)
{
    const double shown = pen + offset;
    // A pen in view, edges included, leaves the bar alone, and so does NaN.
    if (!(shown > visible || shown < 0))
        return bar.value;
    const double half = visible / 2;
    if (pen < half)
        return bar.min;
    if (pen > extent - half)
        return bar.max;
    // Half a window before the pen: pen 5000 with 3000 visible gives 3500. The clamp needs bar.min
    // not above bar.max.
    return std::clamp(pixelOf(pen - half), bar.min, bar.max);
}

void ScrollToPen(Surface& box)
{
    requirePictureBox(box, "ScrollToPen");
    FigureHost& host = Host();
    const std::optional<FigureView> view = host.figureView(box);
    if (!view)
        throw AppError(err::TypeMismatch, "ScrollToPen needs a figure window's picture");
    // The view's lengths are twips, so the pen must be read in twips too.
    SwitchedScale twips(box, ScaleSwitch::ToTwips);
    const double x = box.currentX();
    const double y = box.currentY();
    // A hidden bar takes no room and has nothing to scroll.
    const double visibleWidth = view->innerWidth - (view->vBar.shown ? view->vBar.thickness : 0);
    const double visibleHeight = view->innerHeight - (view->hBar.shown ? view->hBar.thickness : 0);
    const int h = view->hBar.shown ? ScrollValueShowing(x, view->pictureLeft, visibleWidth, box.width(), view->hBar)
                                   : view->hBar.value;
    const int v = view->vBar.shown ? ScrollValueShowing(y, view->pictureTop, visibleHeight, box.height(), view->vBar)
                                   : view->vBar.value;
    if (h != view->hBar.value || v != view->vBar.value)
        host.setScrollValues(box, h, v);
    box.refresh();
    twips.restore();
}

void PrintAligned(Surface& surface, const std::string& text, std::int16_t code, float offset)
{
    if (code < 0 || code >= static_cast<int>(Placements.size()))
        throw AppError(err::Internal, "alignment code");
    const Placement& at = Placements[static_cast<std::size_t>(code)];
    SwitchedScale mm(surface, ScaleSwitch::ToMillimetres);
    // Measured in millimetres, like offset. Code 3 with height 4 and offset 2 puts the corner 2
    // right of the pen and 2 above it.
    const double w = surface.textWidth(text);
    const double h = surface.textHeight(text);
    surface.setCurrentX(surface.currentX() + at.ofWidth * w + at.ofOffsetX * offset);
    surface.setCurrentY(surface.currentY() + at.ofHeight * h + at.ofOffsetY * offset);
    surface.print(text);
    mm.restore();
}
