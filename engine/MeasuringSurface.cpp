/*
 * Follows a drawing without painting it and grows a box around the points it touches. The pen is
 * kept in twips from the top-left corner, so it holds its place on the paper when the scale
 * changes; coordinates are converted through the current mode's units per twip and origin. Lines,
 * circles and text pass their points to recordAt, which picks the point itself or the anchor, and
 * record widens the box. Until scale() has been called nothing is recorded.
 */
#include "engine/MeasuringSurface.h"

#include "util/AppError.h"

#include <algorithm>
#include <cmath>

namespace {

// About 56.693, slightly less than the TwipsPerMillimetre of 56.7 used for figure origins.
constexpr double TwipsPerMm = 1440 / 25.4;

[[noreturn]] void invalid() { throw AppError(err::InvalidPropertyValue, "invalid property value"); }

}

MeasuringSurface::MeasuringSurface(double widthTwips, double heightTwips)
    : width_(widthTwips), height_(heightTwips)
{
}

std::optional<DrawingExtent> MeasuringSurface::extent() const { return extent_; }

void MeasuringSurface::scale(double x1, double y1, double x2, double y2)
{
    // Equal corners would make the units per twip zero and spoil later divisions; testing the
    // differences also catches finite corners whose distance overflows.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2 - x1) || !std::isfinite(y2 - y1)
        || x2 == x1 || y2 == y1)
        invalid();
    userX1_ = x1;
    userY1_ = y1;
    userX2_ = x2;
    userY2_ = y2;
    userSet_ = true;
    mode_ = platform::scale_mode::User;
}

void MeasuringSurface::setScaleMode(int mode)
{
    if (mode != platform::scale_mode::Twips && mode != platform::scale_mode::Pixels
        && mode != platform::scale_mode::Millimetres)
        invalid();
    // Going on from twips to pixels keeps the first anchor, because it is taken just when the user
    // scale is left.
    if (mode_ == platform::scale_mode::User) {
        anchorX_ = penX_;
        anchorY_ = penY_;
    }
    mode_ = mode;
}

double MeasuringSurface::unitsPerTwipX() const
{
    switch (mode_) {
    case platform::scale_mode::Pixels: return 1 / twipsPerPixelX();
    case platform::scale_mode::Millimetres: return 1 / TwipsPerMm;
    case platform::scale_mode::User: return (userX2_ - userX1_) / width_;
    default: return 1;
    }
}

double MeasuringSurface::unitsPerTwipY() const
{
    switch (mode_) {
    case platform::scale_mode::Pixels: return 1 / twipsPerPixelY();
    case platform::scale_mode::Millimetres: return 1 / TwipsPerMm;
    // Negative when the user scale runs upwards, as y1 is then greater than y2.
    case platform::scale_mode::User: return (userY2_ - userY1_) / height_;
    default: return 1;
    }
}

double MeasuringSurface::originTwipsX() const
{
    // With user x from -10 to 90 over 1000 twips, a twip is 0.1 units and user zero lies 100 twips
    // from the left.
    return mode_ == platform::scale_mode::User ? -userX1_ / unitsPerTwipX() : 0;
}

double MeasuringSurface::originTwipsY() const
{
    return mode_ == platform::scale_mode::User ? -userY1_ / unitsPerTwipY() : 0;
}

double MeasuringSurface::scaleLeft() const { return mode_ == platform::scale_mode::User ? userX1_ : 0; }
double MeasuringSurface::scaleTop() const { return mode_ == platform::scale_mode::User ? userY1_ : 0; }
double MeasuringSurface::scaleWidth() const { return width_ * unitsPerTwipX(); }
double MeasuringSurface::scaleHeight() const { return height_ * unitsPerTwipY(); }

double MeasuringSurface::currentX() const { return (penX_ - originTwipsX()) * unitsPerTwipX(); }
double MeasuringSurface::currentY() const { return (penY_ - originTwipsY()) * unitsPerTwipY(); }
void MeasuringSurface::setCurrentX(double x) { penX_ = toTwipsX(x); }
void MeasuringSurface::setCurrentY(double y) { penY_ = toTwipsY(y); }

void MeasuringSurface::setDrawMode(int mode)
{
    if (mode < 1 || mode > 16)
        invalid();
    drawMode_ = mode;
}

void MeasuringSurface::setDrawStyle(int style)
{
    if (style < 0 || style > 6)
        invalid();
    drawStyle_ = style;
}

void MeasuringSurface::setDrawWidth(int pixels)
{
    if (pixels < 1)
        invalid();
    drawWidth_ = pixels;
}

void MeasuringSurface::setFillStyle(int style)
{
    if (style < 0 || style > 7)
        invalid();
    fillStyle_ = style;
}

double MeasuringSurface::toUserX(double xTwips) const
{
    return userX1_ + xTwips * (userX2_ - userX1_) / width_;
}

double MeasuringSurface::toUserY(double yTwips) const
{
    return userY1_ + yTwips * (userY2_ - userY1_) / height_;
}

void MeasuringSurface::record(double userX, double userY)
{
    // One NaN or infinite coordinate drops the whole point, so it cannot spoil the box.
    if (!std::isfinite(userX) || !std::isfinite(userY))
        return;
    if (!extent_) {
        extent_ = DrawingExtent{userX, userY, userX, userY};
        return;
    }
    extent_->left = std::min(extent_->left, userX);
    extent_->right = std::max(extent_->right, userX);
    extent_->bottom = std::min(extent_->bottom, userY);
    extent_->top = std::max(extent_->top, userY);
}

// Only the user scale's own geometry counts as it is; anything else counts
// by its anchor.
void MeasuringSurface::recordAt(double x, double y)
{
    if (!userSet_)
        return;
    if (mode_ == platform::scale_mode::User)
        record(x, y);
    else
        record(toUserX(anchorX_), toUserY(anchorY_));
}

void MeasuringSurface::line(double x1, double y1, double x2, double y2, std::optional<platform::Color>)
{
    recordAt(x1, y1);
    recordAt(x2, y2);
    penX_ = toTwipsX(x2);
    penY_ = toTwipsY(y2);
}

void MeasuringSurface::lineTo(double x2, double y2, std::optional<platform::Color>)
{
    // The start is recorded too, since a pen set by setCurrentX or setCurrentY has not been
    // counted yet.
    recordAt(currentX(), currentY());
    recordAt(x2, y2);
    penX_ = toTwipsX(x2);
    penY_ = toTwipsY(y2);
}

void MeasuringSurface::lineStep(double dx, double dy, std::optional<platform::Color> color)
{
    lineTo(currentX() + dx, currentY() + dy, color);
}

void MeasuringSurface::circle(double radius)
{
    const double x = currentX();
    const double y = currentY();
    // The radius is in horizontal units, whichever way the vertical axis runs.
    const double ry = std::fabs(radius * unitsPerTwipY() / unitsPerTwipX());
    // Two opposite corners cover the circle: at 0.1 horizontal and -0.05 vertical units per twip,
    // radius 10 gives ry 5.
    recordAt(x - radius, y - ry);
    recordAt(x + radius, y + ry);
}

void MeasuringSurface::print(const std::string&)
{
    recordAt(currentX(), currentY());
}

void MeasuringSurface::polygon(const std::vector<platform::PixelPoint>& points)
{
    // Device pixels name places on the paper whatever the scale mode.
    if (!userSet_)
        return;
    // Pixels go to twips and then to user units, bypassing recordAt, so a polygon counts by its
    // real corners even in pixel mode.
    for (const platform::PixelPoint& p : points)
        record(toUserX(p.x * twipsPerPixelX()), toUserY(p.y * twipsPerPixelY()));
}

void MeasuringSurface::cls()
{
    // The pen returns to the top-left corner, but the extent gathered so far stays.
    penX_ = 0;
    penY_ = 0;
}
