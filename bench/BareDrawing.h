#pragma once
// The floor: a plain program that reads the mesh with a plain parser and
// draws it from nothing, its own image of the picture's size, font and glyph
// table made anew for each drawing, with one QPainter: the same lines and
// labels at the same places in the same font. Its labels come from a table
// of glyphs, the glyph and advance of each character looked up once, and its
// lines and glyphs go to the painter in batches, one call for many: the
// least a Qt program can pay for this figure on one thread.
#include <QImage>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct BareMesh {
    std::vector<std::array<float, 2>> nodes;       // index 0 is (0, 0)
    std::vector<std::array<int, 3>> elements;      // index 0 unused
    // The numbers the labels show, by index; the index itself when empty.
    std::vector<std::int64_t> nodeTags;
    std::vector<std::int64_t> elementTags;
};

// Zoom factors (twips per unit) and origin (mm from the left and bottom
// edges), as the figure's settings hold them.
struct BareView {
    float zoomX = 1;
    float zoomY = 1;
    float originX = 30;
    float originY = 30;
};

// Reads the (clean) mesh file; throws std::runtime_error on a bad file.
BareMesh ReadBareMesh(const std::string& path);

// The axes and the mesh in the view (the default zoom and origin unless
// given), the labels in the figures' default font, in a new image of A4 at
// 96 dpi: 794 x 1123 logical pixels, times ratio in device pixels.
QImage DrawBareMesh(const BareMesh& mesh, double ratio, const BareView& view = {});

}
