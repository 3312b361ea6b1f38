#pragma once
// Meshes for the benchmark: a square plate of about 9000 units (twips at the
// default zoom, so it fills most of an A4 page) cut into a grid of squares,
// each split into two triangles.
#include <string>

namespace bench {

struct GridMesh {
    int columns = 0;
    int rows = 0;
    int nodes() const { return (columns + 1) * (rows + 1); }
    int elements() const { return 2 * columns * rows; }
};

// Writes the mesh in trinel's file format to path.
void WriteGridMesh(const GridMesh& mesh, const std::string& path);

}
