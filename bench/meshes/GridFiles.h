#pragma once
// The large benchmark mesh: a grid of 500 x 1000 squares 0.1 units wide,
// each split into two triangles (1 000 000 triangles, 501 501 nodes), and a
// writer of files as the mesh tools lay them out.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace bench {

inline constexpr std::uint64_t Columns = 500, Rows = 1000;
inline constexpr std::uint64_t Nodes = (Columns + 1) * (Rows + 1), Triangles = 2 * Columns * Rows;

struct Triangle {
    std::uint64_t a, b, c;
};

// The k-th triangle (from 0) of the grid, its nodes numbered from 1.
inline Triangle TriangleAt(std::uint64_t k)
{
    const std::uint64_t square = k / 2, r = square / Columns, c = square % Columns;
    const std::uint64_t a = r * (Columns + 1) + c + 1, b = a + 1, d = a + Columns + 1, e = d + 1;
    return k % 2 == 0 ? Triangle{a, b, e} : Triangle{a, e, d};
}
inline double X(std::uint64_t node) { return double((node - 1) % (Columns + 1)) * 0.1; }
inline double Y(std::uint64_t node) { return double((node - 1) / (Columns + 1)) * 0.1; }

// A file written as text, raw binary values or big-endian ones.
class Out {
public:
    explicit Out(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
    ~Out()
    {
        if (file_)
            std::fclose(file_);
    }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    explicit operator bool() const { return file_ != nullptr; }
    void text(const char* format, auto... values) { std::fprintf(file_, format, values...); }
    template <typename T> void raw(T value) { std::fwrite(&value, sizeof value, 1, file_); }
    template <typename T> void big(T value)
    {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        std::reverse(bytes, bytes + sizeof value);
        std::fwrite(bytes, 1, sizeof value, file_);
    }

private:
    std::FILE* file_;
};

// The grid as Gmsh writes MSH 4.1, ASCII or binary.
void WriteGmsh41(const std::string& path, bool binary);
// The worked square (two triangles) in the same binary layout.
void WriteSquareGmsh41(const std::string& path);

}
