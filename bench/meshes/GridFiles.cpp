/*
 * Writes the benchmark grid, and a square of two triangles, as Gmsh 4.1 files. The binary branch
 * and the text branch give the same sections in the same order: format, nodes, elements, each with
 * one block. Values go out in sequence through Out, whose raw() writes as many bytes as its
 * argument's type has, so the integer types here are part of the file layout.
 */
#include "bench/meshes/GridFiles.h"

namespace bench {

void WriteGmsh41(const std::string& path, bool binary)
{
    Out out(path);
    out.text("$MeshFormat\n4.1 %d 8\n", binary ? 1 : 0);
    if (binary) {
        // A binary file carries the integer 1 in the machine's byte order, by which a reader can
        // tell how to take the rest.
        out.raw(std::int32_t(1));
        out.text("\n");
    }
    out.text("$EndMeshFormat\n$Nodes\n");
    if (binary) {
        for (std::uint64_t v : {std::uint64_t(1), Nodes, std::uint64_t(1), Nodes})
            out.raw(v);
        // The block header is three 4-byte integers and an 8-byte count; the 0 says that the nodes
        // have no parametric coordinates.
        out.raw(std::int32_t(2)), out.raw(std::int32_t(1)), out.raw(std::int32_t(0)), out.raw(Nodes);
        for (std::uint64_t n = 1; n <= Nodes; ++n)
            out.raw(n);
        for (std::uint64_t n = 1; n <= Nodes; ++n)
            out.raw(X(n)), out.raw(Y(n)), out.raw(0.0);
        out.text("\n$EndNodes\n$Elements\n");
        for (std::uint64_t v : {std::uint64_t(1), Triangles, std::uint64_t(1), Triangles})
            out.raw(v);
        out.raw(std::int32_t(2)), out.raw(std::int32_t(1)), out.raw(std::int32_t(2)), out.raw(Triangles);
        for (std::uint64_t k = 0; k < Triangles; ++k) {
            const Triangle t = TriangleAt(k);
            // The first triangle, k = 0, is written as 1, 1, 2, 503: its tag, then its nodes, with
            // 501 nodes to a row.
            out.raw(k + 1), out.raw(t.a), out.raw(t.b), out.raw(t.c);
        }
        out.text("\n$EndElements\n");
        return;
    }
    out.text("1 %llu 1 %llu\n2 1 0 %llu\n", (unsigned long long)Nodes, (unsigned long long)Nodes, (unsigned long long)Nodes);
    for (std::uint64_t n = 1; n <= Nodes; ++n)
        out.text("%llu\n", (unsigned long long)n);
    // Sixteen digits round off the noise of multiplying by 0.1: 3 * 0.1 prints as 0.3, while the
    // binary file keeps the exact double.
    for (std::uint64_t n = 1; n <= Nodes; ++n)
        out.text("%.16g %.16g 0\n", X(n), Y(n));
    out.text("$EndNodes\n$Elements\n1 %llu 1 %llu\n2 1 2 %llu\n", (unsigned long long)Triangles,
             (unsigned long long)Triangles, (unsigned long long)Triangles);
    for (std::uint64_t k = 0; k < Triangles; ++k) {
        const Triangle t = TriangleAt(k);
        out.text("%llu %llu %llu %llu\n", (unsigned long long)k + 1, (unsigned long long)t.a,
                 (unsigned long long)t.b, (unsigned long long)t.c);
    }
    out.text("$EndElements\n");
}

void WriteSquareGmsh41(const std::string& path)
{
    Out out(path);
    out.text("$MeshFormat\n4.1 1 8\n");
    out.raw(std::int32_t(1));
    out.text("\n$EndMeshFormat\n$Nodes\n");
    // The loop variable's type widens the plain ints to the 8 bytes that the format needs.
    for (std::uint64_t v : {1, 4, 1, 4})
        out.raw(v);
    out.raw(std::int32_t(2)), out.raw(std::int32_t(1)), out.raw(std::int32_t(0)), out.raw(std::uint64_t(4));
    for (std::uint64_t n = 1; n <= 4; ++n)
        out.raw(n);
    for (const double xyz : {0.0, 0.0, 0.0, 1000.0, 0.0, 0.0, 1000.0, 1000.0, 0.0, 0.0, 1000.0, 0.0})
        out.raw(xyz);
    out.text("\n$EndNodes\n$Elements\n");
    for (std::uint64_t v : {1, 2, 1, 2})
        out.raw(v);
    out.raw(std::int32_t(2)), out.raw(std::int32_t(1)), out.raw(std::int32_t(2)), out.raw(std::uint64_t(2));
    for (std::uint64_t v : {1, 1, 2, 3, 2, 1, 3, 4})
        out.raw(v);
    out.text("\n$EndElements\n");
}

}
