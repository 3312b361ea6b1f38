/*
 * Writes a plate of squares as text, each square cut into two triangles: the node count and
 * numbered nodes, then the element count and, for each element, its number and three node numbers.
 */
#include "MeshFiles.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {
constexpr double Side = 9000;
}

void WriteGridMesh(const GridMesh& mesh, const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "w"), std::fclose);
    if (!file)
        throw std::runtime_error("cannot write " + path);
    std::FILE* f = file.get();
    const double dx = Side / mesh.columns;
    const double dy = Side / mesh.rows;
    // Node numbers start at 1 and run row by row; with 23 columns, node(0, 1) is 1 * 24 + 0 + 1 =
    // 25.
    auto node = [&](int i, int j) { return j * (mesh.columns + 1) + i + 1; };

    std::fprintf(f, "%d\n", mesh.nodes());
    for (int j = 0; j <= mesh.rows; ++j)
        for (int i = 0; i <= mesh.columns; ++i)
            std::fprintf(f, "%d %.2f %.2f\n", node(i, j), i * dx, j * dy);
    std::fprintf(f, "%d\n", mesh.elements());
    int k = 0;
    for (int j = 0; j < mesh.rows; ++j) {
        for (int i = 0; i < mesh.columns; ++i) {
            const int a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1), d = node(i, j + 1);
            std::fprintf(f, "%d %d %d %d\n", ++k, a, b, c);
            std::fprintf(f, "%d %d %d %d\n", ++k, a, c, d);
        }
    }
}

}
