#pragma once
// Drawing a mesh: each element's edges, its number "(k)" at its centroid and
// its nodes' numbers at its corners (the numbers the file gives them), with
// a pause test after each element.
#include <cstdint>

#include "apps/trinel/MeshData.h"

namespace platform { class Surface; }

namespace trinel {

// Draws the elements in order onto the surface in its current scale, pen and
// font. An element that refers to a node outside 0..NodeCount raises
// AppError(err::Subscript) before any of it is drawn. After each element it
// calls CheckPause(); when ErrorNumber is then 1 the drawing ends, abandoning
// the document first on the printer.
void DrawMesh(const MeshData& mesh, platform::Surface& surface);

}
