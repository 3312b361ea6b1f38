/*
 * Reads the classic format: a count of nodes with a label, x and y for each, then a count of
 * elements with a label and three node numbers for each. ValueReader cuts the stream into values
 * at blanks, commas and line ends, so the layout in lines does not matter. ReadMesh takes the
 * values strictly in order and adds the place reached to the reason of a failure.
 */
#include "apps/trinel/MeshReader.h"

#include <sstream>

#include "util/AppError.h"
#include "util/NumberText.h"

namespace trinel {

namespace {

// Far longer than any number's text; a longer value is no number.
constexpr std::size_t MaxValueChars = 1024;

// A run of separators counts as one, so "1,,2" holds two values and no empty one between them.
constexpr bool IsSeparator(char c)
{
    return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n';
}

std::int16_t ReadCount(ValueReader& values)
{
    const std::int16_t count = values.nextInteger();
    // A count of -1 cast to size_t and raised by 1 would wrap to 0, leaving an array without even
    // its spare entry.
    if (count < 0)
        throw AppError(err::Subscript, "negative count");
    return count;
}

}

// The view returned shows value_, which the next call overwrites, so it must be parsed before
// then.
std::string_view ValueReader::next()
{
    using Traits = std::streambuf::traits_type;
    int c = input_.sgetc();
    while (c != Traits::eof() && IsSeparator(Traits::to_char_type(c)))
        c = input_.snextc();
    if (c == Traits::eof())
        throw AppError(err::InputPastEnd, "input past end of file");
    value_.clear();
    while (c != Traits::eof() && !IsSeparator(Traits::to_char_type(c))) {
        if (value_.size() == MaxValueChars)
            throw AppError(err::TypeMismatch, "not a number");
        value_ += Traits::to_char_type(c);
        c = input_.snextc();
    }
    return value_;
}

std::int16_t ValueReader::nextInteger()
{
    return ParseInteger(next());
}

float ValueReader::nextSingle()
{
    return ParseSingle(next());
}

void ReadMesh(std::istream& input, MeshData& mesh)
{
    ValueReader values(input);
    // Nothing of an earlier mesh survives a read, even a failed one.
    mesh = MeshData{};

    // What was being read, for the reason of a failure: "node 3: not a number".
    std::size_t j = 0;
    std::size_t k = 0;
    std::int16_t nodeCount = 0;
    std::int16_t elementCount = 0;
    try {
        nodeCount = ReadCount(values);
        // One entry more than the count, for the spare index 0: 3 nodes need 4 entries.
        mesh.Nodes.assign(std::size_t(nodeCount) + 1, NodePoint{});
        mesh.NodeCount = nodeCount;
        for (j = 1; j <= std::size_t(nodeCount); ++j) {
            values.nextInteger();   // the label
            mesh.Nodes[j].x = values.nextSingle();
            mesh.Nodes[j].y = values.nextSingle();
        }

        elementCount = ReadCount(values);
        mesh.Elements.assign(std::size_t(elementCount) + 1, ElementNodes{});
        mesh.ElementCount = elementCount;
        for (k = 1; k <= std::size_t(elementCount); ++k) {
            values.nextInteger();   // the label
            for (std::int32_t& node : mesh.Elements[k])
                node = values.nextInteger();
        }
    } catch (const AppError& e) {
        // The counters tell how far the read came. With 3 nodes, a bad y in the second gives j =
        // 2, "node 2 of 3"; after the last node j is 4, and while k is still 0 the fault lies in
        // the number of elements.
        std::string what;
        if (j == 0)
            what = "the number of nodes";
        else if (j <= std::size_t(nodeCount))
            what = "node " + std::to_string(j) + " of " + std::to_string(nodeCount);
        else if (k == 0)
            what = "the number of elements";
        else
            what = "element " + std::to_string(k) + " of " + std::to_string(elementCount);
        throw AppError(e.number(), what + ": " + e.what());
    }
}

void ReadMesh(std::string_view text, MeshData& mesh)
{
    std::istringstream input{std::string(text)};
    ReadMesh(input, mesh);
}

}
