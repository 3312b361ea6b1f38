#pragma once
// The mesh that trinel read last: node coordinates and three-node elements,
// both numbered from 1 in the arrays. Index 0 of each array is a spare entry
// that stays zero, so that a reference to node 0 draws to the point (0, 0).
//
// The classic mesh file numbers its nodes and elements by their order and
// keeps its references unchecked (the drawing checks them); the other
// formats carry numbers of their own (tags, which may be sparse), kept in
// NodeTags and ElementTags, and their references are resolved to indices as
// they are read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trinel {

struct NodePoint {
    float x = 0;
    float y = 0;
};

using ElementNodes = std::array<std::int32_t, 3>;

// Elements of one kind that a file holds and trinel does not draw.
struct SkippedElements {
    std::string singular;   // "line", "T3D2 element"
    std::string plural;     // "lines", "T3D2 elements"
    std::uint64_t count = 0;
};

struct MeshData {
    std::int32_t NodeCount = 0;
    std::vector<NodePoint> Nodes = std::vector<NodePoint>(1);          // indices 0..NodeCount
    std::int32_t ElementCount = 0;
    std::vector<ElementNodes> Elements = std::vector<ElementNodes>(1); // indices 0..ElementCount
    // The file's own numbers of nodes and elements, by index (entry 0 spare);
    // empty where the number is the index itself.
    std::vector<std::int64_t> NodeTags;
    std::vector<std::int64_t> ElementTags;
    std::vector<SkippedElements> Skipped;
};

// The number a node or an element is known by in its file.
inline std::int64_t NodeNumber(const MeshData& mesh, std::int32_t index)
{
    return mesh.NodeTags.empty() ? index : mesh.NodeTags[std::size_t(index)];
}
inline std::int64_t ElementNumber(const MeshData& mesh, std::int32_t index)
{
    return mesh.ElementTags.empty() ? index : mesh.ElementTags[std::size_t(index)];
}

// What the drawing leaves out, for the figure: "Not drawn: 34 lines,
// 7 points"; empty when nothing was skipped.
std::string SkippedNote(const MeshData& mesh);

// The module's storage, replaced by every read.
MeshData& MeshStorage();
inline const MeshData& Mesh() { return MeshStorage(); }

}
