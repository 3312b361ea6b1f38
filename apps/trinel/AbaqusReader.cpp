// Abaqus input files: the nodes of *NODE and the elements of *ELEMENT.
// Three-node triangles (S3, CPS3, CPE3, STRI3, R3D3 as meshio writes them,
// and their kin) are drawn, the six-node ones (CPS6, STRI65, ...) by their
// corners; elements of other types are counted by type and left out, and
// every other keyword is skipped with its data lines.
#include "apps/trinel/MeshFormats.h"

#include "apps/trinel/MeshBuilder.h"
#include "apps/trinel/MeshInput.h"
#include "apps/trinel/MeshText.h"
#include "util/AppError.h"

#include <algorithm>
#include <array>
#include <vector>

namespace trinel {

namespace {

// Names are compared whole, so a variant such as S3RS needs its own entry. The array's size is
// written out and must change with the list: one name too many does not compile.
constexpr std::array<std::string_view, 22> ThreeNodeTypes = {
    "S3", "S3R", "S3RS", "STRI3", "CPS3", "CPE3", "CPE3H", "CAX3", "CAX3H", "CPEG3", "CPEG3H",
    "CGAX3", "CGAX3H", "M3D3", "R3D3", "SFM3D3", "DC2D3", "DS3", "DCAX3", "AC2D3", "ACAX3", "CPS3T"};
constexpr std::array<std::string_view, 24> SixNodeTypes = {
    "STRI65", "CPS6", "CPS6M", "CPE6", "CPE6H", "CPE6M", "CPE6MH", "CAX6", "CAX6H", "CAX6M",
    "CAX6MH", "CPEG6", "CPEG6H", "CPEG6M", "CPEG6MH", "CGAX6", "CGAX6H", "CGAX6M", "CGAX6MH",
    "M3D6", "SFM3D6", "DC2D6", "DS6", "DCAX6"};

// Gives the number of nodes an element's data must hold after its number, not the number of
// corners drawn: 3, 6, or 0 for a type that is counted and left out.
int CornerCount(const std::string& type)
{
    auto in = [&](const auto& list) { return std::find(list.begin(), list.end(), type) != list.end(); };
    if (in(ThreeNodeTypes))
        return 3;
    if (in(SixNodeTypes))
        return 6;
    return 0;
}

// The line's values between commas, blanks cut.
// The vector is reused from line to line: a read makes no allocation a line.
const std::vector<std::string_view>& Fields(std::string_view line)
{
    // The caller gets a reference to this one vector, so its fields last until the next call to
    // Fields on the same thread, and the views in it point into the caller's line.
    static thread_local std::vector<std::string_view> fields;
    fields.clear();
    for (;;) {
        // A comma at the end yields one last empty field: "1,2," gives "1", "2" and "". That is
        // why element() cuts a closing comma first.
        const std::size_t comma = line.find(',');
        fields.push_back(Trimmed(line.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
    return fields;
}

// Makes keywords and parameters comparable: " type = S3" becomes "TYPE=S3". As blanks inside go
// too, "*NODE OUTPUT" becomes "*NODEOUTPUT" and is not taken for *NODE.
std::string WithoutBlanks(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t')
            out += c;
    }
    return UpperCase(out);
}

std::int64_t Integer(std::string_view text)
{
    const auto value = IntegerValue(text);
    if (!value)
        throw AppError(err::TypeMismatch, "\"" + std::string(text.substr(0, 40)) + "\" is not a whole number");
    return *value;
}

double Number(std::string_view text)
{
    const auto value = NumberValue(text);
    if (!value)
        throw AppError(err::TypeMismatch, "\"" + std::string(text.substr(0, 40)) + "\" is not a number");
    return *value;
}

// A triangle whose nodes were not all defined when it was read. It holds tags, not indexes, and
// the line number for a late error message.
struct Pending {
    std::int64_t tag;
    std::array<std::int64_t, 3> nodes;
    std::uint64_t line;
};

class AbaqusReader {
public:
    AbaqusReader(MeshInput& input, MeshData& mesh) : input_(input), builder_(mesh) {}

    void read()
    {
        // The format announces no node count, so room is made for one node per 100 bytes: 10,000
        // nodes for 1,000,000 bytes. A low guess costs a later growth of the vectors.
        builder_.expectNodes(input_.bytesLeft() / 100, input_.bytesLeft(), 1);
        std::string_view text;
        while (input_.line(text)) {
            const std::string_view line = Trimmed(text);
            if (line.empty() || line.starts_with("**"))
                continue;
            if (line.starts_with("*")) {
                keyword(line);
                continue;
            }
            switch (mode_) {
            case Mode::Nodes: node(line); break;
            case Mode::Elements: element(line); break;
            case Mode::Other: break;
            }
        }
        // Values left over here mean that the last element's line ended in a comma and no data
        // followed.
        if (!values_.empty())
            throw AppError(err::InputPastEnd, "the file ends inside an element's line");
        flushSkipped();
        // By now every node is known, so a tag that is still missing is an error. The reader has
        // moved on since, hence the line number kept with the element.
        for (const Pending& p : pending_) {
            try {
                builder_.addTriangle(p.tag, p.nodes[0], p.nodes[1], p.nodes[2]);
            } catch (const AppError& e) {
                throw AppError(e.number(), "line " + std::to_string(p.line) + ": " + e.what());
            }
        }
    }

private:
    enum class Mode { Nodes, Elements, Other };

    // The elements of a type not drawn, counted as one block's end.
    void flushSkipped()
    {
        builder_.skip(type_ + " element", type_ + " elements", skipped_);
        skipped_ = 0;
    }

    void keyword(std::string_view line)
    {
        // Must come before type_ changes, or the elements counted so far would go under the next
        // block's type.
        flushSkipped();
        if (!values_.empty())
            throw AppError(err::InputPastEnd, "an element's line continues into a keyword");
        const auto& fields = Fields(line);
        const std::string name = WithoutBlanks(fields[0]);
        mode_ = Mode::Other;
        if (name == "*NODE") {
            mode_ = Mode::Nodes;
        } else if (name == "*ELEMENT") {
            type_.clear();
            // Parameters may come in any order and others are ignored; of several TYPE= the last
            // one counts.
            for (std::size_t i = 1; i < fields.size(); ++i) {
                const std::string parameter = WithoutBlanks(fields[i]);
                if (parameter.starts_with("TYPE="))
                    type_ = parameter.substr(5);
            }
            if (type_.empty())
                throw AppError(err::InvalidArgument, "*ELEMENT without a TYPE");
            corners_ = CornerCount(type_);
            mode_ = Mode::Elements;
        }
    }

    void node(std::string_view line)
    {
        // Fields after x and y, such as z, are ignored.
        const auto& fields = Fields(line);
        if (fields.size() < 3)
            throw AppError(err::InvalidArgument, "a node needs a number, x and y");
        builder_.addNode(Integer(fields[0]), Number(fields[1]), Number(fields[2]));
    }

    void element(std::string_view line)
    {
        const bool continues = line.ends_with(",");
        // An undrawn element may run over several lines. Counting just the lines without a closing
        // comma counts it once, at its last line.
        if (corners_ == 0) {
            if (!continues)
                ++skipped_;
            return;
        }
        for (std::string_view field : Fields(continues ? line.substr(0, line.size() - 1) : line)) {
            if (field.empty())
                throw AppError(err::InvalidArgument, "an empty value in an element's line");
            values_.push_back(Integer(field));
        }
        // With 6 nodes, "5, 1, 2, 3, 11, 12," gives 6 of 7 values and waits for the next line. A
        // closing comma after the last value needed does not make the element wait.
        if (continues && values_.size() < std::size_t(1 + corners_))
            return;
        if (values_.size() != std::size_t(1 + corners_))
            throw AppError(err::InvalidArgument, "a " + type_ + " element needs a number and " + std::to_string(corners_)
                                                     + " nodes");
        // Corners come first in a six-node element, so the first three nodes are enough for either
        // kind.
        const Pending p{values_[0], {values_[1], values_[2], values_[3]}, input_.lineNumber()};
        values_.clear();
        // Elements keep their order: once one waits for nodes defined later,
        // the rest wait too.
        if (pending_.empty() && builder_.hasNode(p.nodes[0]) && builder_.hasNode(p.nodes[1])
            && builder_.hasNode(p.nodes[2]))
            builder_.addTriangle(p.tag, p.nodes[0], p.nodes[1], p.nodes[2]);
        else
            pending_.push_back(p);
    }

    MeshInput& input_;
    MeshBuilder builder_;
    Mode mode_ = Mode::Other;
    std::string type_;
    int corners_ = 0;
    std::uint64_t skipped_ = 0;
    // The number and nodes of the element being read; not empty between two lines means that the
    // element continues.
    std::vector<std::int64_t> values_;
    std::vector<Pending> pending_;
};

}

void ReadAbaqus(MeshInput& input, MeshData& mesh)
{
    AbaqusReader(input, mesh).read();
}

}
