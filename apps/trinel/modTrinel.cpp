// trinel's application module: it reads a triangle-mesh file and draws every
// element with its element number and the numbers of its nodes.
#include "engine/AppHooks.h"

#include "apps/trinel/MeshData.h"
#include "apps/trinel/MeshDrawing.h"
#include "apps/trinel/MeshReader.h"
#include "platform/Ui.h"

void AppOpenFile(std::istream& input)
{
    trinel::ReadMesh(input, trinel::MeshStorage());
}

void AppSaveFile(const std::string&)
{
    platform::Notice("Save function is not Available.", "Save");
}

void AppDrawFigure(platform::Surface& surface)
{
    trinel::DrawMesh(trinel::Mesh(), surface);
}
