#pragma once
// A figure's view on its paper: the zoom factors (twips per user unit) and
// the origin (mm from the paper's left and bottom edges), as section "Obj"
// stores them, and the rules that choose one.
#include "engine/MeasuringSurface.h"

#include <optional>

struct FigureSettingsRecord;

struct ZoomView {
    float zoomX = 1;
    float zoomY = 1;
    float originX = 30;   // mm
    float originY = 30;
    bool operator==(const ZoomView&) const = default;
};

// The view a drawing's record holds.
ZoomView ViewOf(const FigureSettingsRecord& record);

// The view of a first start: the catalogue's defaults.
ZoomView ActualSizeView();

// A zoom factor can be drawn with when it is finite and not 0, and its
// product with the grid spacing (user units) stays a single-precision
// number: the record holds that product in twips.
bool FactorFits(float factor, float gridSpacing);

// Fit leaves this much paper clear at each edge.
inline constexpr double FitMarginMm = 10;

// Equal factors in magnitude, each axis keeping the sign of the current
// view's factor, that put the extent inside the paper's margins, centred,
// with the origin on whole millimetres. An extent without width or height
// keeps the current magnitude along that axis' limit; none when no factor
// fits (an extent beyond the single range).
std::optional<ZoomView> FitView(const DrawingExtent& extent, double paperWidthMm, double paperHeightMm,
                                const ZoomView& current);

// The factors and origin that make the region (user units) fill a view of
// the given size (twips) whose top-left corner lies at (left, top) twips of
// a picture height twips high, centred in it.
std::optional<ZoomView> ZoomToRegionView(const DrawingExtent& region, double viewLeft, double viewTop,
                                         double viewWidth, double viewHeight, double pictureHeight,
                                         const ZoomView& current);

// True when nothing of the extent lies on the paper at the view.
bool ExtentOffPaper(const DrawingExtent& extent, double paperWidthMm, double paperHeightMm, const ZoomView& view);
