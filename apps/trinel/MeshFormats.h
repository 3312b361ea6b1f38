#pragma once
// The mesh file formats trinel reads, told apart by their first bytes, and
// the reading of a file in whichever it is.
#include <functional>
#include <string>
#include <string_view>

#include "apps/trinel/MeshData.h"

namespace trinel {

enum class MeshFormat {
    Classic,        // trinel's own: counts, then records (read from the cleaned copy)
    Gmsh,           // "$MeshFormat": MSH 2.2 or 4.1, ASCII or binary
    Vtk,            // "# vtk DataFile Version": a legacy unstructured grid
    Abaqus,         // a first line beginning with "*"
    TriangleNode,   // Triangle's .node file, beside its .ele file
    TriangleEle,    // Triangle's .ele file, beside its .node file
};

// How many of a file's first bytes DetectMeshFormat looks at.
inline constexpr std::size_t DetectBytes = 4096;

// The format of the file at path, from its first bytes (and, for
// Triangle's pair, from the other file of the pair beside it).
MeshFormat DetectMeshFormat(const std::string& path, std::string_view firstBytes);

// The other file of Triangle's pair: "plate.node" for "plate.ele" and back.
std::string TrianglePartner(const std::string& path, MeshFormat format);

// Reads the mesh file at path in its format into mesh; AppError with the
// reason (and the line, where there is one) when it cannot. progress, when
// given, is called after every few megabytes.
void ReadMeshFile(const std::string& path, MeshData& mesh, const std::function<void()>& progress = {});

// The readers of each format, on a file opened as it is.
class MeshInput;
void ReadGmsh(MeshInput& input, MeshData& mesh);
void ReadVtk(MeshInput& input, MeshData& mesh);
void ReadAbaqus(MeshInput& input, MeshData& mesh);
struct TrianglePair {
    MeshInput& nodes;
    std::string nodesName;
    MeshInput& elements;
    std::string elementsName;
    bool openedNodes;   // the .node file is the one opened, else the .ele
};
void ReadTriangle(const TrianglePair& pair, MeshData& mesh);

}
