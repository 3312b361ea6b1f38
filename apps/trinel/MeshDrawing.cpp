#include "apps/trinel/MeshDrawing.h"

#include <charconv>

#include "engine/ErrorNumber.h"
#include "engine/Pause.h"
#include "platform/Surface.h"
#include "util/AppError.h"

namespace trinel {

namespace {

// Writes the decimal digits of value into text, reusing its storage: the
// labels are short enough never to leave the string's own buffer.
void AssignDecimal(std::string& text, std::int64_t value, bool bracketed)
{
    char buffer[24];
    char* out = buffer;
    if (bracketed)
        *out++ = '(';
    out = std::to_chars(out, buffer + sizeof buffer - 1, value).ptr;
    if (bracketed)
        *out++ = ')';
    text.assign(buffer, out);
}

const NodePoint& NodeAt(const MeshData& mesh, std::int32_t j)
{
    if (j < 0 || j > mesh.NodeCount)
        throw AppError(err::Subscript, "element refers to node " + std::to_string(j)
                                           + " outside 0.." + std::to_string(mesh.NodeCount));
    return mesh.Nodes[std::size_t(j)];
}

}

void DrawMesh(const MeshData& mesh, platform::Surface& surface)
{
    std::string label;
    for (int k = 1; k <= mesh.ElementCount; ++k) {
        const auto [a, b, c] = mesh.Elements[std::size_t(k)];
        const NodePoint& pa = NodeAt(mesh, a);
        const NodePoint& pb = NodeAt(mesh, b);
        const NodePoint& pc = NodeAt(mesh, c);

        // The centroid in double precision, handed over in single.
        surface.setCurrentX(float((double(pa.x) + pb.x + pc.x) / 3));
        surface.setCurrentY(float((double(pa.y) + pb.y + pc.y) / 3));
        AssignDecimal(label, ElementNumber(mesh, k), true);
        surface.print(label);

        // Printing moves the pen, so every edge names both of its ends.
        surface.line(pa.x, pa.y, pb.x, pb.y);
        AssignDecimal(label, NodeNumber(mesh, b), false);
        surface.print(label);
        surface.line(pb.x, pb.y, pc.x, pc.y);
        AssignDecimal(label, NodeNumber(mesh, c), false);
        surface.print(label);
        surface.line(pc.x, pc.y, pa.x, pa.y);
        AssignDecimal(label, NodeNumber(mesh, a), false);
        surface.print(label);

        CheckPause();
        if (ErrorNumber == 1) {
            if (surface.isPrinter())
                surface.killDoc();
            break;
        }
    }
}

}
