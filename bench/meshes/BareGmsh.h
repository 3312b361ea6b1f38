#pragma once
// The floor's reader of a binary Gmsh 4.1 mesh: the file mapped into memory
// and its node and element blocks copied out as they stand, its 3-node
// triangles (and the corners of 6-node ones) kept and the other elements
// stepped over. Nothing more than drawing the mesh needs.
#include "bench/BareDrawing.h"

#include <string>

namespace bench {

// Throws std::runtime_error on a file it cannot read.
BareMesh ReadBareGmsh(const std::string& path);

}
