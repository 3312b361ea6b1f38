#pragma once
// The honest lower bound: the same mesh read with a plain parser and drawn
// with a bare QPainter loop into an image of the picture's size, with the
// same lines, texts, places, font and text caching as the template.
#include <QImage>

#include <array>
#include <string>
#include <vector>

namespace bench {

struct BareMesh {
    std::vector<std::array<float, 2>> nodes;       // index 0 is (0, 0)
    std::vector<std::array<int, 3>> elements;      // index 0 unused
};

// Reads the (clean) mesh file; throws std::runtime_error on a bad file.
BareMesh ReadBareMesh(const std::string& path);

// Draws the axes and the mesh at the default zoom and origin, the labels in
// the figures' default font, into image (A4 at 96 dpi, 794 x 1123).
void DrawBareMesh(const BareMesh& mesh, QImage& image);

}
