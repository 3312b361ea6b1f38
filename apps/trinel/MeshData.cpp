#include "apps/trinel/MeshData.h"

namespace trinel {

MeshData& MeshStorage()
{
    static MeshData mesh;
    return mesh;
}

}
