#pragma once
// Fills the mesh storage from a file that numbers its nodes and elements
// itself: nodes by their tags, triangles by the tags of their nodes (found
// again through an index that takes dense and sparse tags alike), and a
// count of each kind of element left out.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/trinel/MeshData.h"

namespace trinel {

class MeshBuilder {
public:
    // Starts an empty mesh; nodeWord and elementWord name them in messages
    // ("node", "point"; "element", "cell").
    explicit MeshBuilder(MeshData& mesh, const char* nodeWord = "node", const char* elementWord = "element");

    // Room for so many more nodes or elements, as far as the bytes left in
    // the file can hold them at minBytes each (a count in a broken file
    // reserves no more than the file could fill).
    void expectNodes(std::uint64_t count, std::uint64_t bytesLeft, std::uint64_t minBytes);
    void expectTriangles(std::uint64_t count, std::uint64_t bytesLeft, std::uint64_t minBytes);

    // AppError for a tag used twice, or a coordinate beyond single precision.
    void addNode(std::int64_t tag, double x, double y);
    // AppError when a node is not defined (yet).
    void addTriangle(std::int64_t tag, std::int64_t a, std::int64_t b, std::int64_t c);
    // An element of a kind that is not drawn.
    void skip(const std::string& singular, const std::string& plural, std::uint64_t count = 1);

    bool hasNode(std::int64_t tag) const { return find(tag) >= 0; }
    std::uint64_t nodeCount() const { return std::uint64_t(mesh_.NodeCount); }

private:
    std::int64_t find(std::int64_t tag) const;
    std::int32_t resolve(std::int64_t elementTag, std::int64_t nodeTag) const;

    MeshData& mesh_;
    const char* nodeWord_;
    const char* elementWord_;
    // Index of tag t at direct_[t - base_] where tags are dense enough,
    // the others in sparse_.
    std::int64_t base_ = 0;
    std::vector<std::int32_t> direct_;
    std::unordered_map<std::int64_t, std::int32_t> sparse_;
};

// Ends a read: AppError when nothing can be drawn; tags that are the
// indices themselves are dropped.
void FinishMesh(MeshData& mesh);

}
