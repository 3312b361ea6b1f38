#pragma once
// The mesh that trinel read last: node coordinates and three-node elements,
// both numbered from 1. Index 0 of each array is a spare entry that stays
// zero, so that a reference to node 0 draws to the point (0, 0).
#include <array>
#include <cstdint>
#include <vector>

namespace trinel {

struct NodePoint {
    float x = 0;
    float y = 0;
};

using ElementNodes = std::array<std::int16_t, 3>;

struct MeshData {
    std::int16_t NodeCount = 0;
    std::vector<NodePoint> Nodes = std::vector<NodePoint>(1);          // indices 0..NodeCount
    std::int16_t ElementCount = 0;
    std::vector<ElementNodes> Elements = std::vector<ElementNodes>(1); // indices 0..ElementCount
};

// The module's storage, replaced by every read.
MeshData& MeshStorage();
inline const MeshData& Mesh() { return MeshStorage(); }

}
