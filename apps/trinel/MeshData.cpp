/*
 * Words the skipped kinds as one note and holds the module's single mesh, a static built on the
 * first call of MeshStorage.
 */
#include "apps/trinel/MeshData.h"

#include "apps/trinel/MeshText.h"

namespace trinel {

std::string SkippedNote(const MeshData& mesh)
{
    std::string note;
    for (const SkippedElements& kind : mesh.Skipped) {
        // An empty note marks the first kind, so an empty Skipped leaves the text empty.
        note += note.empty() ? "Not drawn: " : ", ";
        note += GroupedNumber(kind.count) + " " + (kind.count == 1 ? kind.singular : kind.plural);
    }
    return note;
}

MeshData& MeshStorage()
{
    static MeshData mesh;
    return mesh;
}

}
