// trinel's application module: it reads a triangle-mesh file (its own
// classic format, Gmsh, VTK, Abaqus or Triangle) and draws every element
// with its element number and the numbers of its nodes.
#include "engine/AppHooks.h"

#include "apps/trinel/MeshData.h"
#include "apps/trinel/MeshDrawing.h"
#include "apps/trinel/MeshFormats.h"
#include "platform/Events.h"
#include "platform/Ui.h"

void AppOpenFile(const std::string& path)
{
    // A long read keeps the windows painted.
    trinel::ReadMeshFile(path, trinel::MeshStorage(), [] { platform::ServeWindowEvents(); });
}

void AppSaveFile(const std::string&)
{
    platform::Notice("Save function is not Available.", "Save");
}

void AppDrawFigure(platform::Surface& surface)
{
    trinel::DrawMesh(trinel::Mesh(), surface);
}

// Every format but the classic one is read as it is: binary data, and "#"
// and blank lines that mean something, must not meet the cleaning.
bool AppReadsFileAsIs(const std::string& path, std::string_view firstBytes)
{
    return trinel::DetectMeshFormat(path, firstBytes) != trinel::MeshFormat::Classic;
}

std::string AppFigureNote()
{
    return trinel::SkippedNote(trinel::Mesh());
}

std::string AppFileFilter()
{
    return "Mesh Files (*.dat, *.msh, *.vtk, *.inp, *.node, *.ele)|*.dat;*.msh;*.vtk;*.inp;*.node;*.ele|"
           "trinel Mesh (*.dat)|*.dat|"
           "Gmsh Mesh (*.msh)|*.msh|"
           "VTK Legacy File (*.vtk)|*.vtk|"
           "Abaqus Input (*.inp)|*.inp|"
           "Triangle Node or Element File (*.node, *.ele)|*.node;*.ele|"
           "All Files (*.*)|*.*|";
}
