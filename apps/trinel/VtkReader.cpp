// VTK's legacy files (versions up to 5.1), ASCII and binary (big-endian), of
// an unstructured grid. Triangle cells (type 5) are drawn, quadratic
// triangles (type 22) by their corners; every other cell is counted by its
// kind and left out. Points and cells are numbered from 0, as VTK numbers
// them. Versions below 5 give each cell's count before its points
// ("CELLS n size"); 5.1, as meshio writes it, gives OFFSETS and CONNECTIVITY.
#include "apps/trinel/MeshFormats.h"

#include "apps/trinel/MeshBuilder.h"
#include "apps/trinel/MeshInput.h"
#include "apps/trinel/MeshText.h"
#include "util/AppError.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace trinel {

namespace {

// How a value is stored in binary data: it sets how many bytes are taken and how they are read. In
// ASCII data number() and integer() parse the text without looking at it.
enum class Scalar { Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float32, Float64 };

// Maps a data type word, in upper or lower case, to its stored form. An unknown word has to raise
// an error: without the size of a value the reader could not tell where binary data ends and the
// next keyword begins.
Scalar ScalarOf(std::string_view name)
{
    const std::string type = UpperCase(name);
    if (type == "CHAR") return Scalar::Int8;
    if (type == "UNSIGNED_CHAR" || type == "BIT") return Scalar::UInt8;
    if (type == "SHORT") return Scalar::Int16;
    if (type == "UNSIGNED_SHORT") return Scalar::UInt16;
    if (type == "INT" || type == "VTKTYPEINT32") return Scalar::Int32;
    if (type == "UNSIGNED_INT" || type == "VTKTYPEUINT32") return Scalar::UInt32;
    if (type == "LONG" || type == "VTKTYPEINT64" || type == "VTKIDTYPE") return Scalar::Int64;
    if (type == "UNSIGNED_LONG" || type == "VTKTYPEUINT64") return Scalar::UInt64;
    if (type == "FLOAT") return Scalar::Float32;
    if (type == "DOUBLE") return Scalar::Float64;
    throw AppError(err::InvalidArgument, "data type \"" + std::string(name.substr(0, 40)) + "\" is not read");
}

std::size_t BytesOf(Scalar type)
{
    switch (type) {
    case Scalar::Int8: case Scalar::UInt8: return 1;
    case Scalar::Int16: case Scalar::UInt16: return 2;
    case Scalar::Int32: case Scalar::UInt32: case Scalar::Float32: return 4;
    // Int64, UInt64 and Float64 end here; a new type of another size needs a case of its own, or
    // binary reading falls out of step.
    default: return 8;
    }
}

// Both names point to string literals, so a CellKind can be copied and kept freely.
struct CellKind {
    const char* singular;
    const char* plural;
};

// Names the shape under which a cell that is not drawn is counted. Several type numbers share a
// name, so types 10, 24 and 71 add up to one figure for tetrahedra. Types 6, 34 and 69 are counted
// as triangles here although readTypes does not draw them.
CellKind KindOf(std::int64_t type)
{
    switch (type) {
    case 1: case 2: return {"vertex", "vertices"};
    case 3: case 4: case 21: case 35: case 68: return {"line", "lines"};
    case 5: case 6: case 22: case 34: case 69: return {"triangle", "triangles"};
    case 7: case 36: return {"polygon", "polygons"};
    case 8: case 9: case 23: case 28: case 30: case 70: return {"quadrangle", "quadrangles"};
    case 10: case 24: case 71: return {"tetrahedron", "tetrahedra"};
    case 11: case 12: case 25: case 29: case 33: case 72: return {"hexahedron", "hexahedra"};
    case 13: case 26: case 32: case 73: return {"wedge", "wedges"};
    case 14: case 27: case 37: case 74: return {"pyramid", "pyramids"};
    default: return {"cell of another type", "cells of other types"};
    }
}

// Reads one file in one pass. Points go to the builder as they come, but cells have to wait in
// sizes_ and firsts_, because CELL_TYPES, which tells the triangles from the rest, follows the
// cell list. The two vectors run in parallel, and their index is the cell's number.
class VtkReader {
public:
    VtkReader(MeshInput& input, MeshData& mesh) : input_(input), builder_(mesh, "point", "cell") {}

    // Takes the header by lines, then goes from keyword to keyword. POINTS has to come before
    // CELLS, so that point references can be checked at once, and CELLS before CELL_TYPES, which
    // needs the stored cells. Reading ends with CELL_TYPES, so whatever data follows it is left
    // unread.
    void read()
    {
        std::string_view text;
        input_.line(text);
        // In "# vtk DataFile Version 4.2" the 7 letters of "Version" are passed over and " 4.2" is
        // trimmed and parsed. offsets_ is then false; 5.1 makes it true and selects the other
        // layout of CELLS.
        const std::size_t at = text.find("Version");
        const auto version = at == std::string_view::npos ? std::nullopt : NumberValue(Trimmed(text.substr(at + 7)));
        if (!version)
            throw AppError(err::TypeMismatch, "no version in the VTK header");
        offsets_ = *version >= 5;
        // The second line is a free title. It is taken as a whole line, so that its words are not
        // read as the ASCII or BINARY that follows.
        if (!input_.line(text))
            throw AppError(err::InputPastEnd, "the file ends after its header");
        const std::string mode = UpperCase(input_.need("ASCII or BINARY"));
        if (mode == "BINARY")
            binary_ = true;
        else if (mode != "ASCII")
            throw AppError(err::TypeMismatch, "\"" + mode.substr(0, 40) + "\" where ASCII or BINARY should stand");
        if (UpperCase(input_.need("the DATASET")) != "DATASET")
            throw AppError(err::TypeMismatch, "no DATASET after " + mode);
        const std::string dataset = UpperCase(input_.need("the dataset's type"));
        if (dataset != "UNSTRUCTURED_GRID")
            throw AppError(err::InvalidArgument, "a VTK " + dataset.substr(0, 40)
                                                     + ": only unstructured grids (UNSTRUCTURED_GRID) are read");
        // Flags instead of a look at the counts, so that a file with "POINTS 0" still counts as
        // having had its POINTS.
        bool points = false;
        bool cells = false;
        for (;;) {
            const std::string_view keyword = input_.token();
            if (keyword.empty())
                break;
            const std::string word = UpperCase(keyword);
            if (word == "POINTS") {
                readPoints();
                points = true;
            } else if (word == "CELLS") {
                if (!points)
                    throw AppError(err::InvalidArgument, "CELLS before POINTS");
                offsets_ ? readOffsetCells() : readCountedCells();
                cells = true;
            } else if (word == "CELL_TYPES") {
                if (!cells)
                    throw AppError(err::InvalidArgument, "CELL_TYPES before CELLS");
                readTypes();
                return;
            } else if (word == "FIELD") {
                skipField();
            } else if (word == "METADATA") {
                skipMetadata();
            } else {
                throw AppError(err::InvalidArgument, "\"" + word.substr(0, 40) + "\" before the cells and their types");
            }
        }
        throw AppError(err::InputPastEnd, points ? "the file ends before CELL_TYPES" : "no POINTS in the file");
    }

private:
    std::uint64_t count(const char* what)
    {
        const auto value = IntegerValue(input_.need(what));
        // The sign is tested before the cast, which would make a huge count of a negative number.
        if (!value || *value < 0)
            throw AppError(err::TypeMismatch, std::string(what) + " is not a count");
        return std::uint64_t(*value);
    }

    // Binary data begins after the line that announces it.
    void startData()
    {
        // Without this the line end after the data type would be taken as the first byte of the
        // first value, and all later ones would be off by one.
        if (binary_)
            input_.skipLineEnd();
        input_.setBinary(binary_);
    }
    // The keyword after a block is text even in a binary file, so each block has to be closed
    // before the next need() or token().
    void endData() { input_.setBinary(false); }

    // Gives the next value of a data block as a double, from text or from BytesOf(type) big-endian
    // bytes. An infinity or a NaN is refused in both modes, by NumberValue for text and by the
    // test at the end for binary.
    double number(Scalar type, const char* what)
    {
        if (!binary_) {
            const std::string_view text = input_.need(what);
            const auto value = NumberValue(text);
            if (!value)
                throw AppError(err::TypeMismatch, "\"" + std::string(text) + "\" is not a number");
            return *value;
        }
        const char* bytes = input_.take(BytesOf(type), what);
        // The argument gives just the type to read; its value is overwritten. memcpy is used
        // because the bytes may lie at any alignment. Floating-point values are swapped as
        // unsigned integers and reinterpreted last, so that no half-swapped pattern is handled as
        // a float.
        auto big = [&](auto value) {
            std::memcpy(&value, bytes, sizeof value);
            if constexpr (std::endian::native == std::endian::little && sizeof value > 1)
                value = ByteSwapped(value);
            return value;
        };
        double value = 0;
        switch (type) {
        case Scalar::Int8: value = std::int8_t(bytes[0]); break;
        case Scalar::UInt8: value = std::uint8_t(bytes[0]); break;
        case Scalar::Int16: value = std::int16_t(big(std::uint16_t())); break;
        case Scalar::UInt16: value = big(std::uint16_t()); break;
        case Scalar::Int32: value = std::int32_t(big(std::uint32_t())); break;
        case Scalar::UInt32: value = big(std::uint32_t()); break;
        case Scalar::Int64: value = double(std::int64_t(big(std::uint64_t()))); break;
        case Scalar::UInt64: value = double(big(std::uint64_t())); break;
        case Scalar::Float32: value = std::bit_cast<float>(big(std::uint32_t())); break;
        case Scalar::Float64: value = std::bit_cast<double>(big(std::uint64_t())); break;
        }
        // A NaN differs from itself; an infinity minus itself is a NaN, which differs from 0.
        // Finite values pass both tests.
        if (value != value || value - value != 0)
            throw AppError(err::TypeMismatch, std::string(what) + " is not a number");
        return value;
    }

    // Text is parsed straight to 64 bits, so "3.0" is refused there, while a binary value goes
    // through number() and a stored float of 3.0 passes as 3.
    std::int64_t integer(Scalar type, const char* what)
    {
        if (!binary_) {
            const std::string_view text = input_.need(what);
            const auto value = IntegerValue(text);
            if (!value)
                throw AppError(err::TypeMismatch, "\"" + std::string(text) + "\" is not a whole number");
            return *value;
        }
        const double value = number(type, what);
        // The range is tested first because casting a double beyond 64 bits is undefined; 9.0e18
        // lies just below the limit of about 9.22e18. The last comparison refuses fractions: 2.5
        // casts to 2.
        if (value < -9.0e18 || value > 9.0e18 || value != double(std::int64_t(value)))
            throw AppError(err::TypeMismatch, std::string(what) + " is not a whole number");
        return std::int64_t(value);
    }

    // Accepts ids from 0 up to one below the number of points, so with 4 points 3 passes and 4
    // raises an error. It relies on POINTS having been read completely.
    std::uint32_t pointId(std::int64_t cell, std::int64_t id)
    {
        if (id < 0 || std::uint64_t(id) >= builder_.nodeCount())
            throw AppError(err::Subscript, "cell " + GroupedNumber(cell) + " refers to point " + GroupedNumber(id)
                                               + ", which the file does not define");
        return std::uint32_t(id);
    }

    void readPoints()
    {
        if (builder_.nodeCount() > 0)
            throw AppError(err::InvalidArgument, "a second POINTS");
        const std::uint64_t n = count("the number of points");
        const Scalar type = ScalarOf(input_.need("the points' data type"));
        // A point of three floats takes 12 bytes in binary and one of doubles 24; in ASCII three
        // single digits with their separators take 6.
        builder_.expectNodes(n, input_.bytesLeft(), binary_ ? 3 * BytesOf(type) : 6);
        startData();
        for (std::uint64_t i = 0; i < n; ++i) {
            const double x = number(type, "a point's x");
            const double y = number(type, "a point's y");
            // The mesh is plane, so z is dropped, but it has to be read to arrive at the next
            // point's x.
            number(type, "a point's z");
            builder_.addNode(std::int64_t(i), x, y);
        }
        endData();
    }

    void keep(std::int64_t cell, std::uint64_t size, const std::array<std::uint32_t, 3>& first)
    {
        // The cap keeps a large cell from wrapping round to the size of a triangle: 259 points
        // would become 3 in eight bits. readTypes compares with 3 and 6, which the cap leaves
        // exact.
        sizes_.push_back(std::uint8_t(std::min<std::uint64_t>(size, 255)));
        firsts_.push_back(first);
        (void)cell;
    }

    // Reserves for no more cells than the remaining bytes could hold at minBytes each: a header
    // that claims a million cells with 800 bytes left reserves 100 at 8 bytes. It is just a
    // reservation, so the vectors still grow if more cells come.
    void reserveCells(std::uint64_t n, std::uint64_t minBytes)
    {
        const std::uint64_t fits = input_.bytesLeft() / minBytes;
        const std::size_t want = std::size_t(std::min(n, fits));
        sizes_.reserve(want);
        firsts_.reserve(want);
    }

    // "CELLS n size", then each cell's point count and points.
    void readCountedCells()
    {
        const std::uint64_t n = count("the number of cells");
        const std::uint64_t size = count("the size of the cell list");
        // A cell of one point is a count and an id: two 4-byte integers in binary, or "1 0" with
        // its separators in ASCII.
        reserveCells(n, binary_ ? 8 : 4);
        startData();
        std::uint64_t used = 0;
        for (std::uint64_t c = 0; c < n; ++c) {
            const std::int64_t k = integer(Scalar::Int32, "a cell's point count");
            // The declared size includes the counts themselves: two triangles take 2 * (1 + 3) =
            // 8, as in "CELLS 2 8". Both used and k are below 2^63, so the sum cannot wrap.
            if (k < 0 || used + 1 + std::uint64_t(k) > size)
                throw AppError(err::InvalidArgument, "cell " + GroupedNumber(std::int64_t(c)) + " does not fit the cell list");
            used += 1 + std::uint64_t(k);
            std::array<std::uint32_t, 3> first{};
            // Every id is read and checked, even in cells that will not be drawn, but the first
            // three are all that is kept. They are the corners of a triangle, quadratic or not.
            for (std::int64_t i = 0; i < k; ++i) {
                const std::uint32_t id = pointId(std::int64_t(c), integer(Scalar::Int32, "a cell's points"));
                if (i < 3)
                    first[std::size_t(i)] = id;
            }
            keep(std::int64_t(c), std::uint64_t(k), first);
        }
        if (used != size)
            throw AppError(err::InvalidArgument, "the cell list is not as long as CELLS says");
        endData();
    }

    // "CELLS offsets connectivity", then OFFSETS and CONNECTIVITY.
    void readOffsetCells()
    {
        // Here the first number counts offsets, one more than there are cells: offsets 0 3 6 with
        // a connectivity of 6 describe two triangles.
        const std::uint64_t n = count("the number of offsets");
        const std::uint64_t size = count("the size of the connectivity");
        if (UpperCase(input_.need("OFFSETS")) != "OFFSETS")
            throw AppError(err::TypeMismatch, "no OFFSETS after CELLS");
        const Scalar offsetType = ScalarOf(input_.need("the offsets' data type"));
        startData();
        std::vector<std::uint64_t> offsets;
        // An offset takes at least one byte, so a count beyond the bytes left cannot be met and is
        // not worth reserving for.
        if (n <= input_.bytesLeft())
            offsets.reserve(std::size_t(n));
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::int64_t at = integer(offsetType, "an offset");
            // Offsets may repeat, which gives a cell without points, but not fall; that keeps the
            // differences taken below from wrapping under zero.
            if (at < 0 || std::uint64_t(at) > size || (!offsets.empty() && std::uint64_t(at) < offsets.back()))
                throw AppError(err::InvalidArgument, "offset " + GroupedNumber(at) + " is out of order or beyond the connectivity");
            offsets.push_back(std::uint64_t(at));
        }
        endData();
        // The test for 0 has to stand first: front() and back() need an element, and n - 1 below
        // would wrap.
        if (n == 0 || offsets.front() != 0 || offsets.back() != size)
            throw AppError(err::InvalidArgument, "the offsets do not span the connectivity");
        if (UpperCase(input_.need("CONNECTIVITY")) != "CONNECTIVITY")
            throw AppError(err::TypeMismatch, "no CONNECTIVITY after OFFSETS");
        const Scalar idType = ScalarOf(input_.need("the connectivity's data type"));
        startData();
        reserveCells(n - 1, 1);
        for (std::uint64_t c = 0; c + 1 < n; ++c) {
            // A cell's points run from its own offset up to the next one: offsets 3 and 6 give 3
            // points.
            const std::uint64_t k = offsets[std::size_t(c + 1)] - offsets[std::size_t(c)];
            std::array<std::uint32_t, 3> first{};
            for (std::uint64_t i = 0; i < k; ++i) {
                const std::uint32_t id = pointId(std::int64_t(c), integer(idType, "a cell's points"));
                if (i < 3)
                    first[std::size_t(i)] = id;
            }
            keep(std::int64_t(c), k, first);
        }
        endData();
    }

    // Joins each type to the cell stored under the same index and passes the triangles on to the
    // builder. Cells keep their place in the file as their number, so skipped cells leave gaps in
    // the numbers drawn.
    void readTypes()
    {
        const std::uint64_t n = count("the number of cell types");
        // With unequal counts the loop would read past sizes_ or leave cells without a type.
        if (n != sizes_.size())
            throw AppError(err::InvalidArgument, "CELL_TYPES gives " + GroupedNumber(n) + " types for "
                                                     + GroupedNumber(std::uint64_t(sizes_.size())) + " cells");
        std::size_t triangles = 0;
        builder_.expectTriangles(n, input_.bytesLeft() * 8, 1);
        startData();
        for (std::uint64_t c = 0; c < n; ++c) {
            const std::int64_t type = integer(Scalar::Int32, "a cell type");
            const std::uint8_t size = sizes_[std::size_t(c)];
            // The size has to agree with the type, since a shorter cell has unused zeros in
            // firsts_ that would pass for point 0.
            if ((type == 5 && size == 3) || (type == 22 && size == 6)) {
                const auto& p = firsts_[std::size_t(c)];
                builder_.addTriangle(std::int64_t(c), p[0], p[1], p[2]);
                ++triangles;
            } else if (type == 5 || type == 22) {
                throw AppError(err::InvalidArgument, "triangle cell " + GroupedNumber(std::int64_t(c)) + " has "
                                                         + std::to_string(size) + " points");
            } else {
                const CellKind kind = KindOf(type);
                builder_.skip(kind.singular, kind.plural);
            }
        }
        endData();
        sizes_ = {};
        firsts_ = {};
    }

    // Passes over the values without parsing them; the type matters in binary, where it gives the
    // bytes to step over.
    void skipValues(std::uint64_t values, Scalar type)
    {
        for (std::uint64_t i = 0; i < values; ++i)
            binary_ ? (void)input_.take(BytesOf(type), "a FIELD array") : (void)input_.need("a FIELD array's values");
    }

    void skipField()
    {
        input_.need("the FIELD's name");
        const std::uint64_t arrays = count("the number of FIELD arrays");
        for (std::uint64_t a = 0; a < arrays; ++a) {
            input_.need("a FIELD array's name");
            const std::uint64_t components = count("a FIELD array's components");
            const std::uint64_t tuples = count("a FIELD array's tuples");
            const Scalar type = ScalarOf(input_.need("a FIELD array's data type"));
            startData();
            // Tested by division because the product itself could wrap: 4 components of 2^62
            // tuples would come out as 0, and the values would then be taken for keywords. The
            // test for 0 guards the division.
            if (components > 0 && tuples > UINT64_MAX / components)
                throw AppError(err::Overflow, "a FIELD array is too large");
            skipValues(components * tuples, type);
            endData();
        }
    }

    // METADATA, then lines up to an empty one.
    void skipMetadata()
    {
        // The rest of the METADATA line goes first; otherwise it would look like the empty line
        // that ends the block.
        input_.skipLineEnd();
        std::string_view text;
        // A line of blanks, tabs or a CR counts as empty too.
        while (input_.line(text) && !Trimmed(text).empty()) {
        }
    }

    MeshInput& input_;
    MeshBuilder builder_;
    bool binary_ = false;
    bool offsets_ = false;
    std::vector<std::uint8_t> sizes_;
    std::vector<std::array<std::uint32_t, 3>> firsts_;
};

}

// Each file gets a new reader, so the mode flags and cell lists start out empty.
void ReadVtk(MeshInput& input, MeshData& mesh)
{
    VtkReader(input, mesh).read();
}

}
