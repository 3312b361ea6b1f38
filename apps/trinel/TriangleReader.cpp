// Triangle's pair of files: the .node file (vertices) and the .ele file
// (triangles of 3 nodes, or of 6 drawn by their three corners). "#" begins
// a comment; blank lines are ignored. Nodes and triangles keep the numbers
// the files give them (from 0 or from 1).
#include "apps/trinel/MeshFormats.h"

#include "apps/trinel/MeshBuilder.h"
#include "apps/trinel/MeshInput.h"
#include "apps/trinel/MeshText.h"
#include "util/AppError.h"

#include <vector>

namespace trinel {

namespace {

// The values of the next line that holds any, without its comment; false
// at the end of the file.
bool Record(MeshInput& input, std::vector<std::string_view>& fields)
{
    // A line that is blank or holds nothing but a comment gives no fields, and the loop goes on to
    // the next one. The fields are views refilled on each call, so their values have to be used
    // before Record is called again.
    std::string_view text;
    while (input.line(text)) {
        const std::size_t hash = text.find('#');
        if (hash != std::string_view::npos)
            text = text.substr(0, hash);
        fields.clear();
        std::size_t at = 0;
        while (at < text.size()) {
            // Commas separate values here too, which BlankFields does not do.
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == ','))
                ++at;
            const std::size_t start = at;
            while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\r' && text[at] != ',')
                ++at;
            if (at > start)
                fields.push_back(text.substr(start, at - start));
        }
        if (!fields.empty())
            return true;
    }
    return false;
}

std::int64_t Integer(std::string_view text)
{
    const auto value = IntegerValue(text);
    // The quoted text is cut to 40 characters to keep the message short when the field is not.
    if (!value)
        throw AppError(err::TypeMismatch, "\"" + std::string(text.substr(0, 40)) + "\" is not a whole number");
    return *value;
}

std::uint64_t Count(std::string_view text)
{
    const std::int64_t value = Integer(text);
    // The sign has to be checked before the cast: -1 would turn into the largest 64-bit count.
    if (value < 0)
        throw AppError(err::Subscript, "a negative count");
    return std::uint64_t(value);
}

double Number(std::string_view text)
{
    const auto value = NumberValue(text);
    if (!value)
        throw AppError(err::TypeMismatch, "\"" + std::string(text.substr(0, 40)) + "\" is not a number");
    return *value;
}

// An error names its line, and the file when it is the other one of the
// pair: the message names the file that was opened.
template <typename Step>
void InFile(const std::string& name, bool opened, MeshInput& input, Step step)
{
    try {
        step();
    } catch (const AppError& e) {
        // The error number is kept, so callers can still tell the cases apart; the place is put in
        // front of the text. Exceptions of other types pass through unchanged.
        throw AppError(e.number(), (opened ? std::string() : "in " + name + ", ") + input.location() + e.what());
    }
}

}

// Reads the whole .node file before the .ele file, both into one builder, because the triangles
// name their corners by the numbers the vertices were given. Records beyond the counts in the two
// headers are not read.
void ReadTriangle(const TrianglePair& pair, MeshData& mesh)
{
    MeshBuilder builder(mesh);
    std::vector<std::string_view> fields;
    MeshInput& nodes = pair.nodes;
    MeshInput& elements = pair.elements;
    InFile(pair.nodesName, pair.openedNodes, nodes, [&] {

    if (!Record(nodes, fields))
        throw AppError(err::InputPastEnd, "the .node file is empty");
    if (fields.size() < 2)
        throw AppError(err::InvalidArgument, "the .node file's first line needs the number of vertices and the dimension");
    const std::uint64_t n = Count(fields[0]);
    if (Integer(fields[1]) != 2)
        throw AppError(err::InvalidArgument, "dimension " + std::string(fields[1]) + ": only plane meshes (2) are read");
    // The last two counts may be left out and are then 0: after a header "4 2" each vertex line
    // holds 3 values.
    const std::uint64_t attributes = fields.size() > 2 ? Count(fields[2]) : 0;
    const std::uint64_t markers = fields.size() > 3 ? Count(fields[3]) : 0;
    // The shortest vertex line, such as "1 0 0" with its line end, takes 6 bytes.
    builder.expectNodes(n, nodes.bytesLeft(), 6);
    for (std::uint64_t i = 0; i < n; ++i) {
        if (!Record(nodes, fields))
            throw AppError(err::InputPastEnd, "the file ends before its " + GroupedNumber(n) + " vertices");
        // After a header "4 2 1 1" a line needs 3 + 1 + 1 = 5 values. The marker count matters
        // just as zero or not zero. Checking the exact number catches a line that was cut short or
        // run together with another.
        if (fields.size() != 3 + attributes + (markers ? 1 : 0))
            throw AppError(err::InvalidArgument, "a vertex needs a number, x, y and " + std::to_string(attributes)
                                                     + " attributes" + (markers ? " and a boundary marker" : ""));
        // Attributes and the marker are counted above but not parsed, so their text is not
        // checked.
        builder.addNode(Integer(fields[0]), Number(fields[1]), Number(fields[2]));
    }
    });

    // The flag is the opposite of the one for the .node file, so exactly one of the two files is
    // named in its errors.
    InFile(pair.elementsName, !pair.openedNodes, elements, [&] {
        if (!Record(elements, fields))
            throw AppError(err::InputPastEnd, "the file is empty");
        if (fields.size() < 2)
            throw AppError(err::InvalidArgument, "the first line needs the number of triangles and their nodes");
        const std::uint64_t m = Count(fields[0]);
        const std::int64_t corners = Integer(fields[1]);
        // This check also makes the cast of corners to an unsigned type below harmless, since 3 or
        // 6 is left.
        if (corners != 3 && corners != 6)
            throw AppError(err::InvalidArgument, "triangles of " + std::string(fields[1]) + " nodes: only 3 or 6 are read");
        const std::uint64_t extra = fields.size() > 2 ? Count(fields[2]) : 0;
        // The shortest triangle line, such as "1 1 2 3" with its line end, takes 8 bytes.
        builder.expectTriangles(m, elements.bytesLeft(), 8);
        for (std::uint64_t k = 0; k < m; ++k) {
            if (!Record(elements, fields))
                throw AppError(err::InputPastEnd, "the file ends before its " + GroupedNumber(m) + " triangles");
            // A header "2 6 1" asks for 1 + 6 + 1 = 8 values a line, "2 3" for 4.
            if (fields.size() != 1 + std::uint64_t(corners) + extra)
                throw AppError(err::InvalidArgument, "a triangle needs a number, " + std::to_string(corners) + " nodes and "
                                                         + std::to_string(extra) + " attributes");
            // The corners come first in a record, so fields 1 to 3 serve both sizes; the three
            // further nodes of a 6-node triangle are not parsed.
            builder.addTriangle(Integer(fields[0]), Integer(fields[1]), Integer(fields[2]), Integer(fields[3]));
        }
    });
}

}
