#include "apps/trinel/MeshReader.h"

#include <fstream>
#include <iterator>

#include "util/AppError.h"
#include "util/NumberText.h"

namespace trinel {

namespace {

constexpr bool IsSeparator(char c)
{
    return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n';
}

std::int16_t ReadCount(ValueReader& values)
{
    const std::int16_t count = values.nextInteger();
    if (count < 0)
        throw AppError(err::Subscript, "negative count");
    return count;
}

}

std::string_view ValueReader::next()
{
    std::size_t begin = 0;
    while (begin < rest_.size() && IsSeparator(rest_[begin]))
        ++begin;
    if (begin == rest_.size())
        throw AppError(err::InputPastEnd, "input past end of file");
    std::size_t end = begin;
    while (end < rest_.size() && !IsSeparator(rest_[end]))
        ++end;
    const std::string_view value = rest_.substr(begin, end - begin);
    rest_.remove_prefix(end);
    return value;
}

std::int16_t ValueReader::nextInteger()
{
    return ParseInteger(next());
}

float ValueReader::nextSingle()
{
    return ParseSingle(next());
}

void ReadMesh(std::string_view text, MeshData& mesh)
{
    ValueReader values(text);
    // Nothing of an earlier mesh survives a read, even a failed one.
    mesh = MeshData{};

    const std::int16_t nodeCount = ReadCount(values);
    mesh.Nodes.assign(std::size_t(nodeCount) + 1, NodePoint{});
    mesh.NodeCount = nodeCount;
    for (std::size_t j = 1; j <= std::size_t(nodeCount); ++j) {
        values.nextInteger();   // the label
        mesh.Nodes[j].x = values.nextSingle();
        mesh.Nodes[j].y = values.nextSingle();
    }

    const std::int16_t elementCount = ReadCount(values);
    mesh.Elements.assign(std::size_t(elementCount) + 1, ElementNodes{});
    mesh.ElementCount = elementCount;
    for (std::size_t k = 1; k <= std::size_t(elementCount); ++k) {
        values.nextInteger();   // the label
        for (std::int16_t& node : mesh.Elements[k])
            node = values.nextInteger();
    }
}

void ReadMeshFile(const std::string& path, MeshData& mesh)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw AppError(err::FileNotFound, "file not found: " + path);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw AppError(err::PathAccess, "cannot read " + path);
    ReadMesh(text, mesh);
}

}
