// Gmsh's MSH files, versions 2.2 and 4.1, ASCII and binary. Triangles of
// 3 nodes (type 2) are drawn, those of 6 nodes (type 9) by their corners;
// every other element is counted by its kind and left out.
#include "apps/trinel/MeshFormats.h"

#include "apps/trinel/MeshBuilder.h"
#include "apps/trinel/MeshInput.h"
#include "apps/trinel/MeshText.h"
#include "util/AppError.h"

#include <bit>
#include <cstring>
#include <vector>

namespace trinel {

namespace {

// What the reader needs to step over an element and to report it. MeshBuilder::skip adds up by the
// singular name, so types that share one, such as 1, 8 and 26 ("line"), end in one total.
struct ElementKind {
    int nodes;   // 0: a type trinel does not know
    const char* singular;
    const char* plural;
};

// The node counts must be exact: in a binary file they give the length of a record, and a wrong
// one would shift every value read after it. An unknown type gets 0 nodes, which ASCII reading can
// pass over line by line but binary reading has to refuse.
ElementKind KindOf(std::int64_t type)
{
    switch (type) {
    case 1: return {2, "line", "lines"};
    case 2: return {3, "triangle", "triangles"};
    case 3: return {4, "quadrangle", "quadrangles"};
    case 4: return {4, "tetrahedron", "tetrahedra"};
    case 5: return {8, "hexahedron", "hexahedra"};
    case 6: return {6, "prism", "prisms"};
    case 7: return {5, "pyramid", "pyramids"};
    case 8: return {3, "line", "lines"};
    case 9: return {6, "triangle", "triangles"};
    case 10: return {9, "quadrangle", "quadrangles"};
    case 11: return {10, "tetrahedron", "tetrahedra"};
    case 12: return {27, "hexahedron", "hexahedra"};
    case 13: return {18, "prism", "prisms"};
    case 14: return {14, "pyramid", "pyramids"};
    case 15: return {1, "point", "points"};
    case 16: return {8, "quadrangle", "quadrangles"};
    case 17: return {20, "hexahedron", "hexahedra"};
    case 18: return {15, "prism", "prisms"};
    case 19: return {13, "pyramid", "pyramids"};
    case 20: return {9, "higher-order triangle", "higher-order triangles"};
    case 21: return {10, "higher-order triangle", "higher-order triangles"};
    case 22: return {12, "higher-order triangle", "higher-order triangles"};
    case 23: return {15, "higher-order triangle", "higher-order triangles"};
    case 24: return {15, "higher-order triangle", "higher-order triangles"};
    case 25: return {21, "higher-order triangle", "higher-order triangles"};
    case 26: return {4, "line", "lines"};
    case 27: return {5, "line", "lines"};
    case 28: return {6, "line", "lines"};
    case 29: return {20, "tetrahedron", "tetrahedra"};
    case 30: return {35, "tetrahedron", "tetrahedra"};
    case 31: return {56, "tetrahedron", "tetrahedra"};
    case 92: return {64, "hexahedron", "hexahedra"};
    case 93: return {125, "hexahedron", "hexahedra"};
    default: return {0, "element of another type", "elements of other types"};
    }
}

// Both types list their three corners first, so the code below takes the first three nodes of
// either and drops the midside nodes of type 9.
bool Drawn(std::int64_t type) { return type == 2 || type == 9; }

std::int64_t Integer(std::string_view text, const char* what)
{
    const auto value = IntegerValue(text);
    if (!value)
        throw AppError(err::TypeMismatch, std::string(what) + " \"" + std::string(text) + "\" is not a whole number");
    return *value;
}

// The sign is checked before the cast, since -1 would otherwise turn into 18446744073709551615 and
// pass for a count.
std::uint64_t Count(std::string_view text, const char* what)
{
    const std::int64_t value = Integer(text, what);
    if (value < 0)
        throw AppError(err::Subscript, std::string(what) + " is negative");
    return std::uint64_t(value);
}

double Number(std::string_view text)
{
    const auto value = NumberValue(text);
    if (!value)
        throw AppError(err::TypeMismatch, "coordinate \"" + std::string(text) + "\" is not a number");
    return *value;
}

// Reads the header, which settles the version, the byte order and the width of sizes, and then
// section by section. Names, end marks and version 2's counts are lines of text even in a binary
// file, so the methods switch the input between text and binary as they go. Nodes have to precede
// elements, because addTriangle looks its node tags up at once.
class GmshReader {
public:
    GmshReader(MeshInput& input, MeshData& mesh) : input_(input), mesh_(mesh) {}

    void read()
    {
        std::string_view text;
        // The first line must be $MeshFormat itself; not even a blank line may come before it,
        // unlike between later sections.
        if (!nextLine(text) || Trimmed(text) != "$MeshFormat")
            throw AppError(err::TypeMismatch, "no $MeshFormat section at the start");
        readFormat();
        bool nodes = false;
        bool elements = false;
        while (nextLine(text)) {
            const std::string_view name = Trimmed(text);
            if (name.empty())
                continue;
            // A repeated section is refused instead of being merged with the first.
            if (name == "$Nodes") {
                if (nodes)
                    throw AppError(err::InvalidArgument, "a second $Nodes section");
                v4_ ? readNodes4() : readNodes2();
                endSection("$EndNodes");
                nodes = true;
            } else if (name == "$Elements") {
                if (!nodes)
                    throw AppError(err::InvalidArgument, "$Elements before $Nodes");
                if (elements)
                    throw AppError(err::InvalidArgument, "a second $Elements section");
                v4_ ? readElements4() : readElements2();
                endSection("$EndElements");
                elements = true;
            } else if (name.starts_with("$") && !name.starts_with("$End")) {
                // A section trinel does not need ($Entities, $PhysicalNames,
                // $NodeData, ...): skipped to its end, binary data and all.
                const std::string end = "$End" + std::string(name.substr(1));
                // The body is passed over in the file's own mode, since binary data need not
                // consist of lines. Text mode comes back afterwards for the next section's name.
                input_.setBinary(binary_);
                if (!input_.skipPast(end))
                    throw AppError(err::InputPastEnd, "the file ends inside " + std::string(name));
                input_.skipLineEnd();
                input_.setBinary(false);
            } else {
                // Also reached by an end mark that closes nothing, as the branch above leaves
                // names in $End to this one.
                throw AppError(err::TypeMismatch, "\"" + std::string(name.substr(0, 40)) + "\" where a section should begin");
            }
        }
        // A file without $Elements passes here with no triangles; FinishMesh is what refuses an
        // empty mesh.
        if (!nodes)
            throw AppError(err::InvalidArgument, "no $Nodes section");
    }

private:
    bool nextLine(std::string_view& text) { return input_.line(text); }

    void readFormat()
    {
        std::string_view text;
        if (!nextLine(text))
            throw AppError(err::InputPastEnd, "the file ends inside $MeshFormat");
        const auto& fields = BlankFields(text);
        if (fields.size() < 3)
            throw AppError(err::TypeMismatch, "$MeshFormat needs a version, a file type and a data size");
        const std::string_view version = fields[0];
        // The version is compared as text, so "4" or "4.0" is refused, while the four spellings of
        // version 2 share one pair of section readers.
        if (version == "4.1")
            v4_ = true;
        else if (version == "2.2" || version == "2.1" || version == "2.0" || version == "2")
            v4_ = false;
        else
            throw AppError(err::InvalidArgument, "MSH version " + std::string(version.substr(0, 20))
                                                     + " is not read (Gmsh writes 4.1 or 2.2: -format msh41 or msh22)");
        const std::int64_t type = Integer(fields[1], "the file type");
        const std::int64_t dataSize = Integer(fields[2], "the data size");
        if (type != 0 && type != 1)
            throw AppError(err::InvalidArgument, "file type " + std::to_string(type) + " is neither ASCII (0) nor binary (1)");
        binary_ = type == 1;
        // A data size of 4 is accepted for version 4.1 alone, where it is the width of tags and
        // counts. Coordinates take 8 bytes in either version.
        if (dataSize != 8 && !(v4_ && dataSize == 4))
            throw AppError(err::InvalidArgument, "data size " + std::to_string(dataSize) + " is not read");
        sizeBytes_ = std::size_t(dataSize);
        if (binary_) {
            std::int32_t one = 0;
            // A binary header is followed by the integer 1 in the writer's byte order. The bytes
            // 00 00 00 01 read on a little-endian machine give 16777216, which is 1 once swapped,
            // so every later value is swapped too. memcpy is used because the bytes may lie at any
            // address.
            std::memcpy(&one, input_.take(4, "$MeshFormat"), 4);
            if (one == 1)
                swap_ = false;
            else if (ByteSwapped(one) == 1)
                swap_ = true;
            else
                throw AppError(err::TypeMismatch, "$MeshFormat's binary one is not 1 in either byte order");
            input_.skipLineEnd();
        }
        endSection("$EndMeshFormat");
    }

    // Called after each section that is parsed, and puts the input back into text mode first.
    // Blank lines are passed over, then the end mark must follow. This is how a count that is too
    // small shows: if $Nodes says 3 and lists 4, the fourth node stands where $EndNodes should.
    void endSection(const char* end)
    {
        input_.setBinary(false);
        std::string_view text;
        while (nextLine(text)) {
            if (Trimmed(text).empty())
                continue;
            if (Trimmed(text) == end)
                return;
            throw AppError(err::InvalidArgument, std::string("the section does not end with ") + end
                                                     + " where its counts say");
        }
        throw AppError(err::InputPastEnd, std::string("the file ends before ") + end);
    }

    // ---- binary values
    std::int32_t int32(const char* what)
    {
        std::int32_t value = 0;
        std::memcpy(&value, input_.take(4, what), 4);
        return swap_ ? ByteSwapped(value) : value;
    }
    std::uint64_t sizeT(const char* what)
    {
        // A 4-byte size is unsigned, so it is widened through uint32_t: the bytes FF FF FF FF give
        // 4294967295 and not a sign-extended 64-bit value.
        if (sizeBytes_ == 4)
            return std::uint32_t(int32(what));
        std::uint64_t value = 0;
        std::memcpy(&value, input_.take(8, what), 8);
        return swap_ ? ByteSwapped(value) : value;
    }
    double float64(const char* what)
    {
        // The bytes are swapped as an integer and become a double afterwards, so no half-swapped
        // pattern is ever handled as a floating-point value.
        std::uint64_t bits = 0;
        std::memcpy(&bits, input_.take(8, what), 8);
        if (swap_)
            bits = ByteSwapped(bits);
        const double value = std::bit_cast<double>(bits);
        // The first test finds NaN, which differs from itself; the second finds infinity, because
        // infinity minus infinity is NaN and so not 0.
        if (value != value || value - value != 0)
            throw AppError(err::TypeMismatch, "a coordinate is not a number");
        return value;
    }
    std::int64_t tag(std::uint64_t value)
    {
        // Files store tags unsigned while the mesh keeps them signed; without this test a tag from
        // 2^63 on would turn negative.
        if (value > std::uint64_t(INT64_MAX))
            throw AppError(err::Overflow, "tag " + std::to_string(value) + " is too large");
        return std::int64_t(value);
    }
    // ---- ASCII values
    std::string_view token(const char* what) { return input_.need(what); }

    // One value of a version 4.1 section header, in either form. Callers also use it just to move
    // past a value they have no use for.
    std::uint64_t count(const char* what)
    {
        return binary_ ? sizeT(what) : Count(token(what), what);
    }

    void readNodes2()
    {
        std::string_view text;
        if (!nextLine(text))
            throw AppError(err::InputPastEnd, "the file ends inside $Nodes");
        // The count is a line of text in a binary file as well, so binary mode starts after it.
        const std::uint64_t n = Count(Trimmed(text), "the number of nodes");
        // The least size of a node, which limits the memory reserved for a wrong count: in binary
        // 4 bytes of tag and three 8-byte coordinates make 28, in ASCII "1 0 0 0" and its line end
        // make 8.
        builder_.expectNodes(n, input_.bytesLeft(), binary_ ? 28 : 8);
        input_.setBinary(binary_);
        for (std::uint64_t i = 0; i < n; ++i) {
            if (binary_) {
                const std::int64_t t = int32("$Nodes");
                const double x = float64("$Nodes");
                const double y = float64("$Nodes");
                // z is not drawn but has to be read to reach the next node, and it must still be a
                // finite number.
                float64("$Nodes");
                builder_.addNode(t, x, y);
            } else {
                const std::int64_t t = Integer(token("a node"), "node tag");
                const double x = Number(token("a node's x"));
                const double y = Number(token("a node's y"));
                Number(token("a node's z"));
                builder_.addNode(t, x, y);
            }
        }
        // Token by token reading stops after the last z, so the rest of that line goes before
        // endSection reads whole lines.
        if (!binary_)
            input_.skipLineEnd();
    }

    void readElements2()
    {
        std::string_view text;
        if (!nextLine(text))
            throw AppError(err::InputPastEnd, "the file ends inside $Elements");
        const std::uint64_t n = Count(Trimmed(text), "the number of elements");
        // 24 bytes are a binary triangle with two tags: 4 * (1 + 2 + 3). The figure serves to size
        // the reserve, so elements with other numbers of tags load as well.
        builder_.expectTriangles(n, input_.bytesLeft(), binary_ ? 24 : 10);
        if (!binary_) {
            for (std::uint64_t i = 0; i < n; ++i) {
                if (!nextLine(text))
                    throw AppError(err::InputPastEnd, "the file ends inside $Elements");
                const auto& fields = BlankFields(text);
                if (fields.size() < 3)
                    throw AppError(err::InputPastEnd, "an element needs a tag, a type and its tags");
                const std::int64_t t = Integer(fields[0], "element tag");
                const std::int64_t type = Integer(fields[1], "element type");
                const std::uint64_t tags = Count(fields[2], "the number of tags");
                const ElementKind kind = KindOf(type);
                // A line holds the tag, the type, the number of tags, the tags and the nodes. "7 2
                // 2 1 5 10 11 12" has 3 + 2 + 3 = 8 fields, and its nodes start at field 5. The
                // test also keeps the three fields read below inside the line. An unknown type has
                // no known length and is counted unchecked.
                if (kind.nodes > 0 && fields.size() != 3 + tags + std::uint64_t(kind.nodes))
                    throw AppError(err::InvalidArgument, "element " + GroupedNumber(t) + " of type " + std::to_string(type)
                                                             + " needs " + std::to_string(kind.nodes) + " nodes");
                if (Drawn(type)) {
                    const std::size_t first = 3 + std::size_t(tags);
                    builder_.addTriangle(t, Integer(fields[first], "node tag"), Integer(fields[first + 1], "node tag"),
                                         Integer(fields[first + 2], "node tag"));
                } else {
                    builder_.skip(kind.singular, kind.plural);
                }
            }
            return;
        }
        // Binary elements come in blocks: a header of type, element count and tag count, then that
        // many records of equal length.
        input_.setBinary(true);
        for (std::uint64_t done = 0; done < n;) {
            const std::int32_t type = int32("$Elements");
            const std::int32_t following = int32("$Elements");
            const std::int32_t tags = int32("$Elements");
            const ElementKind kind = KindOf(type);
            // Without the node count the record's length is unknown, and so is the place where the
            // next block starts.
            if (kind.nodes == 0)
                throw AppError(err::InvalidArgument, "element type " + std::to_string(type) + " is unknown to trinel");
            // A block of no elements would leave done where it is and the loop might not end. The
            // limit of 1000 tags keeps a record's length small, and comparing with n - done cannot
            // wrap since done never passes n.
            if (following <= 0 || tags < 0 || tags > 1000 || std::uint64_t(following) > n - done)
                throw AppError(err::InvalidArgument, "an element block's counts do not fit the section");
            // Tag, tags and nodes are 4-byte integers: a type 2 record with two tags takes 4 * (1
            // + 2 + 3) = 24 bytes.
            const std::size_t record = 4 * (1 + std::size_t(tags) + std::size_t(kind.nodes));
            for (std::int32_t i = 0; i < following; ++i) {
                const char* bytes = input_.take(record, "$Elements");
                if (Drawn(type)) {
                    // The k-th integer of the record, in this machine's byte order. Integer 0 is
                    // the element's tag, and the nodes start after the tags, at 1 + tags.
                    auto at = [&](std::size_t k) {
                        std::int32_t value = 0;
                        std::memcpy(&value, bytes + 4 * k, 4);
                        return swap_ ? ByteSwapped(value) : value;
                    };
                    const std::size_t first = 1 + std::size_t(tags);
                    builder_.addTriangle(at(0), at(first), at(first + 1), at(first + 2));
                } else {
                    builder_.skip(kind.singular, kind.plural);
                }
            }
            done += std::uint64_t(following);
        }
    }

    void readNodes4()
    {
        // Unlike version 2, the counts of version 4.1 are binary too, so the mode changes before
        // the first of them.
        input_.setBinary(binary_);
        const std::uint64_t blocks = count("the number of node blocks");
        const std::uint64_t n = count("the number of nodes");
        // The least and greatest tags are read to get past them; MeshBuilder finds its own range
        // from the tags it is given.
        count("the least node tag");
        count("the greatest node tag");
        // A binary node with 8-byte sizes takes 8 bytes of tag and 24 of coordinates; in ASCII
        // four values of one digit, each with its separator, take 8.
        builder_.expectNodes(n, input_.bytesLeft(), binary_ ? 32 : 8);
        std::vector<std::int64_t> tags;
        std::uint64_t total = 0;
        for (std::uint64_t b = 0; b < blocks; ++b) {
            std::int64_t dim = 0;
            std::int64_t parametric = 0;
            std::uint64_t inBlock = 0;
            if (binary_) {
                // A block's header is the entity's dimension, its tag, the parametric flag and the
                // number of nodes. The entity's tag is dropped.
                dim = int32("$Nodes");
                int32("$Nodes");
                parametric = int32("$Nodes");
                inBlock = sizeT("$Nodes");
            } else {
                dim = Integer(token("a node block"), "entity dimension");
                Integer(token("a node block"), "entity tag");
                parametric = Integer(token("a node block"), "parametric");
                inBlock = Count(token("a node block"), "the nodes in a block");
            }
            if (dim < 0 || dim > 3 || parametric < 0 || parametric > 1)
                throw AppError(err::InvalidArgument, "a node block's entity dimension or parametric flag is out of range");
            // total stays at or below n because of this test, so the subtraction cannot wrap.
            if (inBlock > n - total)
                throw AppError(err::InvalidArgument, "the node blocks hold more nodes than the section says");
            total += inBlock;
            // A parametric block adds one parameter per dimension of its entity after x, y and z.
            // On a surface (dimension 2) each node thus has 5 values, and the last two have to be
            // read past.
            const std::size_t extra = parametric ? std::size_t(dim) : 0;
            tags.clear();
            // A block's tags come before its coordinates; a broken count
            // claims no more than the file can hold.
            if (inBlock <= input_.bytesLeft() / 8)
                tags.reserve(std::size_t(inBlock));
            for (std::uint64_t i = 0; i < inBlock; ++i)
                tags.push_back(binary_ ? tag(sizeT("$Nodes")) : Integer(token("a node tag"), "node tag"));
            for (std::uint64_t i = 0; i < inBlock; ++i) {
                double xyz[3];
                for (double& value : xyz)
                    value = binary_ ? float64("$Nodes") : Number(token("a node's coordinates"));
                for (std::size_t k = 0; k < extra; ++k)
                    binary_ ? float64("$Nodes") : Number(token("a node's parameters"));
                builder_.addNode(tags[std::size_t(i)], xyz[0], xyz[1]);
            }
        }
        // Too many nodes were refused block by block; this finds too few.
        if (total != n)
            throw AppError(err::InvalidArgument, "the node blocks hold fewer nodes than the section says");
        if (binary_)
            input_.setBinary(false);
        else
            input_.skipLineEnd();
    }

    void readElements4()
    {
        input_.setBinary(binary_);
        const std::uint64_t blocks = count("the number of element blocks");
        const std::uint64_t n = count("the number of elements");
        count("the least element tag");
        count("the greatest element tag");
        // A triangle is a tag and three nodes: 32 bytes in binary with 8-byte sizes, and 8
        // characters for "1 1 2 3" with its line end.
        builder_.expectTriangles(n, input_.bytesLeft(), binary_ ? 32 : 8);
        std::uint64_t total = 0;
        for (std::uint64_t b = 0; b < blocks; ++b) {
            std::int64_t type = 0;
            std::uint64_t inBlock = 0;
            if (binary_) {
                // The entity's dimension and tag are read past; elements are chosen by their type
                // alone.
                int32("$Elements");
                int32("$Elements");
                type = int32("$Elements");
                inBlock = sizeT("$Elements");
            } else {
                Integer(token("an element block"), "entity dimension");
                Integer(token("an element block"), "entity tag");
                type = Integer(token("an element block"), "element type");
                inBlock = Count(token("an element block"), "the elements in a block");
            }
            if (inBlock > n - total)
                throw AppError(err::InvalidArgument, "the element blocks hold more elements than the section says");
            total += inBlock;
            const ElementKind kind = KindOf(type);
            if (binary_) {
                if (kind.nodes == 0)
                    throw AppError(err::InvalidArgument, "element type " + std::to_string(type) + " is unknown to trinel");
                // Version 4.1 records have no tags of their own, just the element's tag and its
                // nodes, each as wide as the header's data size. A triangle takes 32 bytes with
                // 8-byte sizes and 16 with 4-byte ones.
                const std::size_t record = sizeBytes_ * (1 + std::size_t(kind.nodes));
                for (std::uint64_t i = 0; i < inBlock; ++i) {
                    if (!Drawn(type)) {
                        input_.take(record, "$Elements");
                        continue;
                    }
                    const std::int64_t t = tag(sizeT("$Elements"));
                    const std::int64_t a = tag(sizeT("$Elements"));
                    const std::int64_t c1 = tag(sizeT("$Elements"));
                    const std::int64_t c2 = tag(sizeT("$Elements"));
                    // Reads past the three midside nodes of type 9; for type 2 the loop does not
                    // run.
                    for (int k = 3; k < kind.nodes; ++k)
                        sizeT("$Elements");
                    builder_.addTriangle(t, a, c1, c2);
                }
            } else {
                // The block's header was read token by token. What is left of its line must go
                // first, or it would be taken for the first element.
                input_.skipLineEnd();
                std::string_view text;
                for (std::uint64_t i = 0; i < inBlock; ++i) {
                    if (!nextLine(text))
                        throw AppError(err::InputPastEnd, "the file ends inside $Elements");
                    // Undrawn elements are dropped as whole lines without a look at their fields,
                    // so a type KindOf does not know is no obstacle in ASCII.
                    if (!Drawn(type))
                        continue;
                    const auto& fields = BlankFields(text);
                    if (fields.size() != 1 + std::size_t(kind.nodes))
                        throw AppError(err::InvalidArgument, "an element of type " + std::to_string(type) + " needs a tag and "
                                                                 + std::to_string(kind.nodes) + " nodes");
                    builder_.addTriangle(Integer(fields[0], "element tag"), Integer(fields[1], "node tag"),
                                         Integer(fields[2], "node tag"), Integer(fields[3], "node tag"));
                }
                // Counted once for the whole block, after its lines were read. The binary branch
                // does the same below, which this continue passes by.
                if (!Drawn(type))
                    builder_.skip(kind.singular, kind.plural, inBlock);
                continue;
            }
            if (!Drawn(type))
                builder_.skip(kind.singular, kind.plural, inBlock);
        }
        if (total != n)
            throw AppError(err::InvalidArgument, "the element blocks hold fewer elements than the section says");
        input_.setBinary(false);
    }

    MeshInput& input_;
    MeshData& mesh_;
    // Built from mesh_, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    MeshBuilder builder_{mesh_};
    bool v4_ = false;
    bool binary_ = false;
    // True when the file's byte order is not this machine's; settled in readFormat before any
    // other binary value is read.
    bool swap_ = false;
    std::size_t sizeBytes_ = 8;
};

}

// The builder empties the mesh at the start, so what it held before is lost even if reading fails.
// An error part way leaves the nodes and triangles added until then.
void ReadGmsh(MeshInput& input, MeshData& mesh)
{
    GmshReader(input, mesh).read();
}

}
