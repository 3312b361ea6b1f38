// Large meshes in the formats trinel reads as they are: how fast they read
// (from a warm cache), what memory the mesh keeps, and what the program
// itself takes to open, draw and print (export as PDF) a million triangles.
//
//   build/bench/meshes/mesh_bench [--runs N] [--keep FOLDER]
//
// The meshes are a grid of 500 x 1000 squares, each two triangles, written
// by the benchmark itself in each format as the tools lay it out.
#include "apps/trinel/MeshData.h"
#include "apps/trinel/MeshFormats.h"
#include "bench/meshes/GridFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace bench;

// In this older layout each node's number stands beside its coordinates. After an element's number
// come its type 2, its count of tags 2, the two tags 1 1, and its three nodes.
void WriteGmsh22(const std::string& path)
{
    Out out(path);
    out.text("$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n%llu\n", (unsigned long long)Nodes);
    for (std::uint64_t n = 1; n <= Nodes; ++n)
        out.text("%llu %.16g %.16g 0\n", (unsigned long long)n, X(n), Y(n));
    out.text("$EndNodes\n$Elements\n%llu\n", (unsigned long long)Triangles);
    for (std::uint64_t k = 0; k < Triangles; ++k) {
        const Triangle t = TriangleAt(k);
        out.text("%llu 2 2 1 1 %llu %llu %llu\n", (unsigned long long)k + 1, (unsigned long long)t.a,
                 (unsigned long long)t.b, (unsigned long long)t.c);
    }
    out.text("$EndElements\n");
}

// As meshio writes VTK 5.1: big-endian doubles and 64-bit offsets.
void WriteVtk51(const std::string& path)
{
    Out out(path);
    out.text("# vtk DataFile Version 5.1\nwritten by mesh_bench\nBINARY\nDATASET UNSTRUCTURED_GRID\n");
    out.text("POINTS %llu double\n", (unsigned long long)Nodes);
    for (std::uint64_t n = 1; n <= Nodes; ++n)
        out.big(X(n)), out.big(Y(n)), out.big(0.0);
    out.text("\nCELLS %llu %llu\nOFFSETS vtktypeint64\n", (unsigned long long)Triangles + 1,
             (unsigned long long)Triangles * 3);
    // One offset more than there are triangles: cell k spans the entries from 3k up to 3(k + 1),
    // and the last offset, 3000000, closes the last cell.
    for (std::uint64_t k = 0; k <= Triangles; ++k)
        out.big(std::int64_t(3 * k));
    out.text("\nCONNECTIVITY vtktypeint64\n");
    for (std::uint64_t k = 0; k < Triangles; ++k) {
        const Triangle t = TriangleAt(k);
        // VTK counts points from 0, so the first triangle 1, 2, 503 becomes 0, 1, 502.
        out.big(std::int64_t(t.a - 1)), out.big(std::int64_t(t.b - 1)), out.big(std::int64_t(t.c - 1));
    }
    out.text("\nCELL_TYPES %llu\n", (unsigned long long)Triangles);
    for (std::uint64_t k = 0; k < Triangles; ++k)
        out.big(std::int32_t(5));
    out.text("\n");
}

// Writes comma-separated nodes, then every triangle under a single element heading of type CPS3,
// the 3-node plane stress element.
void WriteAbaqus(const std::string& path)
{
    Out out(path);
    out.text("*HEADING\nmesh_bench\n*NODE\n");
    for (std::uint64_t n = 1; n <= Nodes; ++n)
        out.text("%llu, %.16e, %.16e, 0.0\n", (unsigned long long)n, X(n), Y(n));
    out.text("*ELEMENT, TYPE=CPS3\n");
    for (std::uint64_t k = 0; k < Triangles; ++k) {
        const Triangle t = TriangleAt(k);
        out.text("%llu, %llu, %llu, %llu\n", (unsigned long long)k + 1, (unsigned long long)t.a,
                 (unsigned long long)t.b, (unsigned long long)t.c);
    }
}

// Bytes now allocated through malloc: those in use within the arena plus the blocks that malloc
// maps separately, which large arrays usually are. Without the second term a big mesh could seem
// to cost almost nothing.
double HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// Sorts its own copy. An even count gives the upper of the two middle values, so 1, 2, 3, 4 gives
// 3; the list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// An exitCode of -1 stands for a child that did not exit by itself, such as one ended by a signal.
struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    int exitCode = -1;
};

// The real program, in a process of its own: wall time and peak memory.
Run RunTrinel(const std::vector<std::string>& arguments)
{
    // The clock starts before the fork, so the time includes starting the program as well as its
    // work.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(TRINEL_BINARY)};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(TRINEL_BINARY, argv.data());
        // Reached only if execv fails. _Exit skips the exit handlers and leaves the output buffer
        // copied from the parent unflushed, so table text still waiting there is not printed
        // twice.
        std::_Exit(127);
    }
    int status = 0;
    // wait4 fills in the usage of this one child, so the peak of an earlier, larger run does not
    // carry over as it would with RUSAGE_CHILDREN.
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in kilobytes.
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}

// Writes each format's file and times its reading in this process, then runs the trinel program on
// the binary Gmsh file. A wrong triangle count or a failed export ends the benchmark with 1.
int main(int argc, char** argv)
{
    int runs = 5;
    std::string keep;
    // Options come in pairs of name and value; a last word without a value is ignored, and so is
    // an unknown pair.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--keep") == 0)
            keep = argv[i + 1];
    }
    namespace fs = std::filesystem;
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char name[] = "/tmp/mesh_bench-XXXXXX";
    const std::string folder = keep.empty() ? std::string(::mkdtemp(name)) : keep;
    fs::create_directories(folder);
    // Each export gets a settings folder of its own, with no printer queue.
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ::setenv("CUPS_SERVER", (folder + "/no-cups.sock").c_str(), 1);

    struct Format {
        const char* name;
        const char* file;
        std::function<void(const std::string&)> write;
    };
    const std::vector<Format> formats = {
        {"Gmsh 4.1 ASCII", "grid-41.msh", [](const std::string& p) { WriteGmsh41(p, false); }},
        {"Gmsh 4.1 binary", "grid-41-bin.msh", [](const std::string& p) { WriteGmsh41(p, true); }},
        {"Gmsh 2.2 ASCII", "grid-22.msh", WriteGmsh22},
        {"VTK 5.1 binary", "grid.vtk", WriteVtk51},
        {"Abaqus", "grid.inp", WriteAbaqus},
    };
    std::printf("%llu triangles, %llu nodes; medians of %d warm reads\n\n", (unsigned long long)Triangles,
                (unsigned long long)Nodes, runs);
    std::printf("| Format | File | Read | Speed | Kept by the mesh |\n|---|---|---|---|---|\n");
    for (const Format& format : formats) {
        const std::string path = folder + "/" + format.file;
        format.write(path);
        const double megabytes = double(fs::file_size(path)) / 1e6;
        std::vector<double> times;
        double kept = 0;
        // Makes runs + 1 reads and keeps the times of the last runs, so Median has at least one
        // value even with --runs 1.
        for (int r = 0; r <= runs; ++r) {   // the first read warms the cache
            // A new mesh for each read, so none reuses the storage of the one before.
            trinel::MeshData mesh;
            const double before = HeapBytes();
            const auto start = std::chrono::steady_clock::now();
            trinel::ReadMeshFile(path, mesh);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Taken while the mesh is still alive, so it counts what the mesh holds and not what
            // reading used and gave back. The last read's figure is the one printed.
            kept = HeapBytes() - before;
            if (mesh.ElementCount != std::int32_t(Triangles)) {
                std::fprintf(stderr, "%s: %d triangles read\n", format.name, mesh.ElementCount);
                return 1;
            }
            if (r > 0)
                times.push_back(seconds);
        }
        const double t = Median(times);
        std::printf("| %s | %.0f MB | %.3f s | %.0f MB/s | %.1f MB (%.0f bytes a triangle) |\n", format.name, megabytes,
                    t, megabytes / t, kept / 1e6, kept / double(Triangles));
    }

    // The whole program: open, draw and print (as PDF) the binary Gmsh mesh,
    // beside the same for the worked square, whose difference in peak
    // memory is what the million triangles cost beyond the picture.
    const std::string square = folder + "/square.msh";
    {
        // The braces close the file before trinel opens it; until then the text may still sit in
        // the stdio buffer.
        Out out(square);
        out.text("$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n4\n1 0 0 0\n2 1000 0 0\n3 1000 1000 0\n4 0 1000 0\n"
                 "$EndNodes\n$Elements\n2\n1 2 2 1 1 1 2 3\n2 2 2 1 1 1 3 4\n$EndElements\n");
    }
    std::printf("\n| trinel --export | Time | Peak memory |\n|---|---|---|\n");
    for (const char* type : {"png", "pdf"}) {
        const std::string picture = folder + "/out." + type;
        const Run small = RunTrinel({"--export", picture, square});
        // This file was left in the folder by the format loop above, so the exports have to come
        // after it.
        const Run large = RunTrinel({"--export", picture, folder + "/grid-41-bin.msh"});
        if (small.exitCode != 0 || large.exitCode != 0) {
            std::fprintf(stderr, "trinel --export %s failed\n", type);
            return 1;
        }
        std::printf("| %s, 2 triangles | %.2f s | %.0f MB |\n", type, small.seconds, small.peakMegabytes);
        // Peak memory is in units of 1024 * 1024 bytes, unlike the file sizes above, which are in
        // millions. A peak 60 MB higher is 62914560 bytes, or 63 for each of the million
        // triangles.
        std::printf("| %s, %llu triangles | %.2f s | %.0f MB (%.0f bytes a triangle more) |\n", type,
                    (unsigned long long)Triangles, large.seconds, large.peakMegabytes,
                    (large.peakMegabytes - small.peakMegabytes) * 1024 * 1024 / double(Triangles));
        fs::remove(picture);
    }
    // Only the temporary folder is deleted; one named with --keep stays, with its meshes.
    if (keep.empty())
        fs::remove_all(folder);
    return 0;
}
