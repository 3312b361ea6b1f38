// trinel's application module: it reads a triangle-mesh file and draws every
// element with its element number and the numbers of its nodes.
#include "engine/AppHooks.h"

#include "apps/trinel/MeshData.h"
#include "apps/trinel/MeshDrawing.h"
#include "apps/trinel/MeshReader.h"
#include "platform/Ui.h"
#include "util/AppError.h"

#include <fstream>

void AppOpenFile(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        throw AppError(err::FileNotFound, "cannot open " + path);
    trinel::ReadMesh(input, trinel::MeshStorage());
    if (input.bad())
        throw AppError(err::PathAccess, "cannot read " + path);
}

void AppSaveFile(const std::string&)
{
    platform::Notice("Save function is not Available.", "Save");
}

void AppDrawFigure(platform::Surface& surface)
{
    trinel::DrawMesh(trinel::Mesh(), surface);
}
