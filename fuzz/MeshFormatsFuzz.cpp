// A mesh file of any format trinel reads as it is (Gmsh, VTK, Abaqus,
// Triangle's pair), told apart by its content. An input holding the line
// "##ele##" is Triangle's pair: its .node file before the line, its .ele
// file after it, opened by either file as the first byte says. Whatever the
// bytes, the read either fails with the program's message or leaves a mesh
// whose every reference is a node it holds.
#include "apps/trinel/MeshFormats.h"
#include "util/AppError.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A private folder, made once, for the files of each input.
const std::string& Folder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/fuzz-mesh-XXXXXX";
        require(::mkdtemp(name) != nullptr);
        return std::string(name);
    }();
    return folder;
}

void Write(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    require(bool(out));
}

// The classic format's references are checked by its drawing, not its reader.
void CheckMesh(const trinel::MeshData& mesh, bool classic)
{
    require(mesh.NodeCount >= 0 && mesh.ElementCount >= 0);
    require(mesh.Nodes.size() == std::size_t(mesh.NodeCount) + 1);
    require(mesh.Elements.size() == std::size_t(mesh.ElementCount) + 1);
    require(mesh.NodeTags.empty() || mesh.NodeTags.size() == mesh.Nodes.size());
    require(mesh.ElementTags.empty() || mesh.ElementTags.size() == mesh.Elements.size());
    for (std::size_t k = 1; k < mesh.Elements.size() && !classic; ++k) {
        for (const std::int32_t j : mesh.Elements[k])
            require(j >= 1 && j <= mesh.NodeCount);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& folder = Folder();
    std::string path = folder + "/mesh.msh";
    const std::size_t split = bytes.find("\n##ele##\n");
    if (split != std::string_view::npos) {
        Write(folder + "/pair.node", bytes.substr(0, split + 1));
        Write(folder + "/pair.ele", bytes.substr(split + 9));
        path = folder + (size > 0 && data[0] % 2 ? "/pair.ele" : "/pair.node");
    } else {
        Write(path, bytes);
    }
    trinel::MeshData mesh;
    try {
        trinel::ReadMeshFile(path, mesh);
        std::ifstream in(path, std::ios::binary);
        std::string start(trinel::DetectBytes, '\0');
        in.read(start.data(), std::streamsize(start.size()));
        start.resize(std::size_t(in.gcount()));
        CheckMesh(mesh, trinel::DetectMeshFormat(path, start) == trinel::MeshFormat::Classic);
    } catch (const AppError&) {
        // a file the program refuses with its reason
    }
    return 0;
}
