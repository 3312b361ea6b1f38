/*
 * Turns nodes and triangles known by the tags of a mesh file into arrays that refer to each other
 * by indexes counted from 1. A reader may first announce counts to reserve memory, then adds nodes
 * and triangles; a triangle's nodes must be there already, as their tags are looked up at once.
 * The lookup uses a vector for tags near the first one and a map for the rest. FinishMesh comes
 * last, since it may drop the tag lists that adding relies on.
 */
#include "apps/trinel/MeshBuilder.h"

#include "apps/trinel/MeshText.h"
#include "util/AppError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trinel {

namespace {

// Indexes are 32-bit and start at 1; stopping one short of the limit leaves room for the extra
// entry 0 in the tag lists.
constexpr std::uint64_t MaxCount = std::numeric_limits<std::int32_t>::max() - 1;

// Beyond this many empty entries per node the index takes a tag sparse.
constexpr std::int64_t DirectSlack = 4;

// Reserves for the announced count, but for no more than the remaining bytes can hold: a count of
// 1,000,000,000 with 2,800 bytes left at 28 each reserves 100. With minBytes 0 the bytes set no
// limit.
void reserveFor(auto& vector, std::uint64_t count, std::uint64_t bytesLeft, std::uint64_t minBytes)
{
    const std::uint64_t fits = minBytes ? bytesLeft / minBytes : count;
    const std::uint64_t wanted = std::min({count, fits, MaxCount}) + vector.size();
    if (wanted > vector.capacity())
        vector.reserve(std::size_t(wanted));
}

float single(double value)
{
    if (std::fabs(value) > std::numeric_limits<float>::max())
        throw AppError(err::Overflow, "coordinate " + std::to_string(value) + " is too large to draw");
    return float(value);
}

}

MeshBuilder::MeshBuilder(MeshData& mesh, const char* nodeWord, const char* elementWord)
    : mesh_(mesh), nodeWord_(nodeWord), elementWord_(elementWord)
{
    mesh_ = MeshData{};
    // Entry 0 is a filler, so that the tag of node or triangle i stands at position i.
    mesh_.NodeTags.push_back(0);
    mesh_.ElementTags.push_back(0);
}

void MeshBuilder::expectNodes(std::uint64_t count, std::uint64_t bytesLeft, std::uint64_t minBytes)
{
    reserveFor(mesh_.Nodes, count, bytesLeft, minBytes);
    reserveFor(mesh_.NodeTags, count, bytesLeft, minBytes);
}

void MeshBuilder::expectTriangles(std::uint64_t count, std::uint64_t bytesLeft, std::uint64_t minBytes)
{
    reserveFor(mesh_.Elements, count, bytesLeft, minBytes);
    reserveFor(mesh_.ElementTags, count, bytesLeft, minBytes);
}

std::int64_t MeshBuilder::find(std::int64_t tag) const
{
    if (tag >= base_ && tag - base_ < std::int64_t(direct_.size())) {
        const std::int32_t index = direct_[std::size_t(tag - base_)];
        // 0 marks an empty entry, and the map still has to be asked: a tag may have gone there
        // while it was out of reach, before the vector grew past its place.
        if (index > 0)
            return index;
    }
    const auto found = sparse_.find(tag);
    return found == sparse_.end() ? -1 : found->second;
}

void MeshBuilder::addNode(std::int64_t tag, double x, double y)
{
    if (std::uint64_t(mesh_.NodeCount) >= MaxCount)
        throw AppError(err::Overflow, "too many " + std::string(nodeWord_) + "s");
    if (find(tag) >= 0)
        throw AppError(err::InvalidArgument, std::string(nodeWord_) + " " + GroupedNumber(tag) + " is defined twice");
    const std::int32_t index = mesh_.NodeCount + 1;
    if (direct_.empty() && sparse_.empty())
        base_ = tag;
    // Tags at most a few times the count away from the first go to the
    // vector, which then grows as far as they need.
    const std::int64_t offset = tag - base_;
    // With a first tag of 1, the second node may reach offsets below 4 * (2 + 1024) = 4104, so tag
    // 5000 goes to the map. Tags below the first one go there too.
    if (offset >= 0 && offset < DirectSlack * (std::int64_t(index) + 1024)) {
        if (offset >= std::int64_t(direct_.size()))
            direct_.resize(std::max(std::size_t(offset) + 1, direct_.size() + direct_.size() / 2), 0);
        direct_[std::size_t(offset)] = index;
    } else {
        sparse_.emplace(tag, index);
    }
    mesh_.Nodes.push_back(NodePoint{single(x), single(y)});
    mesh_.NodeTags.push_back(tag);
    mesh_.NodeCount = index;
}

std::int32_t MeshBuilder::resolve(std::int64_t elementTag, std::int64_t nodeTag) const
{
    const std::int64_t index = find(nodeTag);
    if (index < 0)
        throw AppError(err::Subscript, std::string(elementWord_) + " " + GroupedNumber(elementTag) + " refers to "
                                           + nodeWord_ + " " + GroupedNumber(nodeTag)
                                           + ", which the file does not define");
    return std::int32_t(index);
}

void MeshBuilder::addTriangle(std::int64_t tag, std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (std::uint64_t(mesh_.ElementCount) >= MaxCount)
        throw AppError(err::Overflow, "too many " + std::string(elementWord_) + "s");
    // All three nodes are resolved before anything is appended, so an unknown node leaves the
    // triangle lists as they were.
    mesh_.Elements.push_back({resolve(tag, a), resolve(tag, b), resolve(tag, c)});
    mesh_.ElementTags.push_back(tag);
    ++mesh_.ElementCount;
}

void MeshBuilder::skip(const std::string& singular, const std::string& plural, std::uint64_t count)
{
    if (count == 0)
        return;
    // Kinds are told apart by the singular name, and the first plural given is kept.
    for (SkippedElements& kind : mesh_.Skipped) {
        if (kind.singular == singular) {
            kind.count += count;
            return;
        }
    }
    mesh_.Skipped.push_back({singular, plural, count});
}

void FinishMesh(MeshData& mesh)
{
    if (mesh.ElementCount == 0) {
        std::string kinds;
        for (std::size_t i = 0; i < mesh.Skipped.size(); ++i) {
            // Three kinds read as "lines, quadrangles and points only: nothing to draw".
            if (i > 0)
                kinds += i + 1 == mesh.Skipped.size() ? " and " : ", ";
            kinds += mesh.Skipped[i].plural;
        }
        throw AppError(err::InvalidArgument,
                       kinds.empty() ? std::string("no triangles: nothing to draw") : kinds + " only: nothing to draw");
    }
    // Tags that equal their positions carry no information, so such a list is emptied to save
    // memory. Code that uses the mesh must take an empty list to mean that the tag is the index.
    auto isIndex = [](const std::vector<std::int64_t>& tags) {
        for (std::size_t i = 0; i < tags.size(); ++i) {
            if (tags[i] != std::int64_t(i))
                return false;
        }
        return true;
    };
    if (isIndex(mesh.NodeTags))
        mesh.NodeTags = {};
    if (isIndex(mesh.ElementTags))
        mesh.ElementTags = {};
}

}
