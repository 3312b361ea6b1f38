/*
 * Tells a mesh file's format from its first bytes and hands the file to the reader for it.
 * Signatures are tested first, then the numbers of the first record, and what fits neither is
 * Classic. Detection only peeks, so the reader chosen still starts at the first byte. Except for
 * Classic, the mesh is kept only once both the reader and FinishMesh have succeeded.
 */
#include "apps/trinel/MeshFormats.h"

#include "apps/trinel/MeshBuilder.h"
#include "apps/trinel/MeshInput.h"
#include "apps/trinel/MeshReader.h"
#include "apps/trinel/MeshText.h"
#include "util/AppError.h"

#include <fstream>
#include <vector>

#include <sys/stat.h>

namespace trinel {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// The first line that holds anything but blanks and a "#" comment.
std::string_view FirstRecord(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        const std::size_t hash = line.find('#');
        if (hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (!Trimmed(line).empty())
            return Trimmed(line);
        // The last line has no line end; without this test, npos + 1 would wrap to 0 and the loop
        // would never end.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return {};
}

// The whole numbers of a line, or none when any value is no whole number.
std::vector<std::int64_t> Integers(std::string_view line)
{
    std::vector<std::int64_t> values;
    for (std::string_view field : BlankFields(line)) {
        const auto value = IntegerValue(field);
        // Dropping the values already read keeps "8 3 0 x" from passing as the three counts 8, 3
        // and 0.
        if (!value)
            return {};
        values.push_back(*value);
    }
    return values;
}

bool EndsWith(const std::string& path, std::string_view tail) { return std::string_view(path).ends_with(tail); }

// stat follows symbolic links, so a link to a regular file counts as one.
bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}

// Empty when the path lacks the ending that belongs to the format, which DetectMeshFormat takes as
// no pair. "plate.node" has 10 characters, so 10 - 5 keeps "plate" before ".ele" is added.
std::string TrianglePartner(const std::string& path, MeshFormat format)
{
    if (format == MeshFormat::TriangleNode && EndsWith(path, ".node"))
        return path.substr(0, path.size() - 5) + ".ele";
    if (format == MeshFormat::TriangleEle && EndsWith(path, ".ele"))
        return path.substr(0, path.size() - 4) + ".node";
    return {};
}

MeshFormat DetectMeshFormat(const std::string& path, std::string_view first)
{
    // Only this local view loses the mark; the input still holds it for the reader.
    if (first.starts_with(Bom))
        first.remove_prefix(Bom.size());
    if (first.starts_with("# vtk DataFile Version"))
        return MeshFormat::Vtk;
    std::size_t at = 0;
    while (at < first.size() && (first[at] == ' ' || first[at] == '\t' || first[at] == '\r' || first[at] == '\n'))
        ++at;
    if (first.substr(at).starts_with("$MeshFormat"))
        return MeshFormat::Gmsh;
    if (first.substr(at).starts_with("*"))
        return MeshFormat::Abaqus;
    // Triangle's files begin with a line of counts: "vertices 2 attributes
    // markers" or "triangles 3|6 attributes", and come in pairs.
    const auto counts = Integers(FirstRecord(first));
    MeshFormat format = MeshFormat::Classic;
    if (counts.size() == 4 && counts[0] >= 0 && counts[1] == 2 && counts[2] >= 0 && (counts[3] == 0 || counts[3] == 1))
        format = MeshFormat::TriangleNode;
    else if (counts.size() == 3 && counts[0] >= 0 && (counts[1] == 3 || counts[1] == 6) && counts[2] >= 0)
        format = MeshFormat::TriangleEle;
    // A classic file may start with the same numbers, so the counts alone do not decide: "4 2 0 1"
    // means a .node file only if the path ends in ".node" and the .ele file lies beside it.
    if (format != MeshFormat::Classic) {
        const std::string partner = TrianglePartner(path, format);
        if (partner.empty() || !IsRegularFile(partner))
            return MeshFormat::Classic;
    }
    return format;
}

void ReadMeshFile(const std::string& path, MeshData& mesh, const std::function<void()>& progress)
{
    // Opened whatever the format turns out to be, so a FIFO is refused here before the stream
    // below could block on it.
    MeshInput input(path, progress);
    const MeshFormat format = DetectMeshFormat(path, input.peek(DetectBytes));
    if (format == MeshFormat::Classic) {
        // This stream hides the MeshInput of the same name and reads the file again from its
        // start, since ReadMesh takes a std::istream.
        std::ifstream input(path, std::ios::binary);
        if (!input)
            throw AppError(err::FileNotFound, "cannot open " + path);
        ReadMesh(input, mesh);
        if (input.bad())
            throw AppError(err::PathAccess, "cannot read " + path);
        return;
    }
    // Nothing of an earlier mesh survives a failed read.
    struct Reset {
        MeshData& mesh;
        bool done = false;
        // Runs on every way out, an exception from FinishMesh included, and empties the mesh
        // unless done was set.
        ~Reset()
        {
            if (!done)
                mesh = MeshData{};
        }
    } reset{mesh};
    try {
        switch (format) {
        case MeshFormat::Gmsh: ReadGmsh(input, mesh); break;
        case MeshFormat::Vtk: ReadVtk(input, mesh); break;
        case MeshFormat::Abaqus: ReadAbaqus(input, mesh); break;
        case MeshFormat::TriangleNode:
        case MeshFormat::TriangleEle: {
            const std::string partnerPath = TrianglePartner(path, format);
            MeshInput partner(partnerPath, progress);
            // The user may open either file of the pair. For "plate.ele", input holds the elements
            // and partner the nodes, so the two swap places here.
            const bool openedNodes = format == MeshFormat::TriangleNode;
            ReadTriangle({openedNodes ? input : partner, BaseName(openedNodes ? path : partnerPath),
                          openedNodes ? partner : input, BaseName(openedNodes ? partnerPath : path), openedNodes},
                         mesh);
            break;
        }
        case MeshFormat::Classic: break;
        }
    } catch (const AppError& e) {
        // With two files open, the line of input may not be where the fault lies, so the error
        // goes on without a location.
        if (format == MeshFormat::TriangleNode || format == MeshFormat::TriangleEle)
            throw;
        // Keeps the error number and puts the line, if there is one, before the reason.
        throw AppError(e.number(), input.location() + e.what());
    }
    FinishMesh(mesh);
    reset.done = true;
}

}
