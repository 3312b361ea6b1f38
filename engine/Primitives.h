#pragma once
// Drawing routines that application modules may call while a figure is
// drawn: fills, marks of a fixed size in millimetres whatever the zoom, text
// placed around the pen, and keeping the pen in view. Each works on any
// surface (FloodFillAtPen and ScrollToPen need a picture box) and leaves the
// surface's scale as it found it. Errors go to the caller: a code outside a
// routine's cases is error 51, a surface of the wrong kind error 13.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Surface.h"

struct ScrollBarState;

// A point of FillPolygon, in user units.
struct PolygonPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Fills the region around the pen with FillColor, up to a border of ForeColor.
void FloodFillAtPen(platform::Surface& box);

// The closed polygon of the first count points, outlined with the pen and
// filled with the surface's fill; a count beyond the points is error 9.
void FillPolygon(platform::Surface& surface, const std::vector<PolygonPoint>& points, std::int16_t count);

// An equilateral triangle of the given side (mm) with its apex at the pen,
// pointing right (direction 0) or up (1); the pen then lies at its centroid.
// A picture box fills it with FillColor.
void DrawTriangleMark(platform::Surface& surface, float side, std::int16_t direction);

// A line from the pen minus (dx, dy) to the pen (user units) in the colour,
// with two barbs of the head length (mm) at 15 degrees; the pen ends at the tip.
void DrawArrow(platform::Surface& surface, float dx, float dy, float head, platform::Color color);

// A dot at the pen and two arrows of value/2 along the angle (radians):
// outward and green for value >= 0, inward and red below 0. The pen stays.
void DrawDoubleArrow(platform::Surface& surface, float value, float angle, float head);

// Moves the scroll bars of the figure window whose picture the box is so
// that the pen is in view.
void ScrollToPen(platform::Surface& box);

// The bar's value that brings the pen into view along one axis (twips): pen
// is the pen's place on the picture, offset the picture's place in the
// window, visible the length of the window that shows it, extent the
// picture's length. Unchanged while the pen is in view; never beyond the
// bar's Min or Max.
int ScrollValueShowing(double pen, double offset, double visible, double extent, const ScrollBarState& bar);

// Prints the text placed around the pen by the code (0..8, anticlockwise from
// below left, 8 centred), offset millimetres away from it.
void PrintAligned(platform::Surface& surface, const std::string& text, std::int16_t code, float offset);
