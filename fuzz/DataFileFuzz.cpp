// A data file as the program reads it: opened and cleaned by the template,
// then read by trinel's mesh reader. Also holds the cleaning to its rules:
// fed in any pieces it gives the same text, and what it gives has no
// comment, indentation, tab, carriage return or empty line.
#include "apps/trinel/MeshReader.h"
#include "shell/InputCleaning.h"
#include "util/AppError.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// One in-memory file, rewritten for each input and opened by its path.
struct MemoryFile {
    int fd = ::memfd_create("data.dat", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);
    void set(const std::uint8_t* data, std::size_t size)
    {
        require(fd >= 0 && ::ftruncate(fd, 0) == 0);
        require(::pwrite(fd, data, size, 0) == ssize_t(size));
    }
};

void checkCleaning(std::string_view text)
{
    const std::string whole = CleanInputText(text);
    // Pieces cut where the text's own bytes say.
    LineCleaner cleaner;
    std::string pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = 1 + static_cast<unsigned char>(text[at]) % 7;
        cleaner.feed(text.substr(at, length), pieces);
        at += length;
    }
    cleaner.finish(pieces);
    require(pieces == whole);

    std::string_view rest = whole;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        require(end != std::string_view::npos && end > 0);
        const auto line = rest.substr(0, end);
        require(line.find_first_of("#\t\r") == std::string_view::npos);
        require(line.front() != ' ' && !line.starts_with("\xE3\x80\x80"));
        rest.remove_prefix(end + 1);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    checkCleaning(std::string_view(reinterpret_cast<const char*>(data), size));

    file.set(data, size);
    trinel::MeshData mesh;
    try {
        CleanedInput input(file.path);
        trinel::ReadMesh(input.stream(), mesh);
        input.check();
        require(mesh.Nodes.size() == std::size_t(mesh.NodeCount) + 1);
        require(mesh.Elements.size() == std::size_t(mesh.ElementCount) + 1);
    } catch (const AppError&) {
        // a file the program refuses with its message
    }
    return 0;
}
