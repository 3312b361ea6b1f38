/*
 * Reads a binary Gmsh 4.1 file in one forward pass. The whole file is mapped, and a cursor over
 * its bytes jumps to each section by name and takes counts and blocks in turn, so the reads must
 * keep the order in which the file lays them out. Nodes come first, as their tag range turns the
 * node tags of the triangles into indices. Both result arrays start with a placeholder at index 0,
 * and the tag lists are filled only where tags differ from indices. Input that fails a check ends
 * in std::runtime_error.
 */
#include "bench/meshes/BareGmsh.h"

#include <cstring>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

namespace {

// Owns a read-only mapping of a whole file; the view from bytes() holds only while this object
// lives.
class Mapped {
public:
    explicit Mapped(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0)
                ::close(fd);
            throw std::runtime_error("cannot open " + path);
        }
        size_ = std::size_t(st.st_size);
        // mmap refuses a length of 0, so an empty file gets a null pointer and an empty view. The
        // mapping outlasts the descriptor, which is closed next whether or not mapping worked.
        data_ = size_ ? ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0) : nullptr;
        ::close(fd);
        if (data_ == MAP_FAILED)
            throw std::runtime_error("cannot map " + path);
    }
    ~Mapped()
    {
        if (data_)
            ::munmap(data_, size_);
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

class Cursor {
public:
    explicit Cursor(std::string_view bytes) : rest_(bytes) {}
    // Moves past the next occurrence of text.
    void skipPast(std::string_view text)
    {
        const std::size_t i = rest_.find(text);
        if (i == std::string_view::npos)
            throw std::runtime_error("no " + std::string(text));
        rest_.remove_prefix(i + text.size());
    }
    template <typename T> T take()
    {
        T v;
        need(sizeof v);
        // Copied rather than read through a cast, since the text between blocks can leave a value
        // at any alignment.
        std::memcpy(&v, rest_.data(), sizeof v);
        rest_.remove_prefix(sizeof v);
        return v;
    }
    const char* span(std::size_t bytes)
    {
        need(bytes);
        const char* p = rest_.data();
        rest_.remove_prefix(bytes);
        return p;
    }

private:
    void need(std::size_t bytes) const
    {
        if (rest_.size() < bytes)
            throw std::runtime_error("file ends early");
    }
    std::string_view rest_;
};

// Nodes of the element types other than the triangles, to step over them.
std::size_t NodesOfType(int type)
{
    // The triangles, 2 and 9, are listed too, as their stride comes from the same count. An
    // unknown type has to throw: without its size the next block cannot be found.
    switch (type) {
    case 15: return 1;
    case 1: return 2;
    case 2: case 8: return 3;
    case 3: case 4: return 4;
    case 7: return 5;
    case 6: case 9: return 6;
    case 5: return 8;
    case 11: return 10;
    default: throw std::runtime_error("unknown element type " + std::to_string(type));
    }
}

}

BareMesh ReadBareGmsh(const std::string& path)
{
    const Mapped file(path);
    Cursor in(file.bytes());
    in.skipPast("$MeshFormat\n4.1 1 8\n");
    if (in.take<std::int32_t>() != 1)
        throw std::runtime_error("not little-endian");
    in.skipPast("\n$Nodes\n");
    const auto blocks = in.take<std::uint64_t>(), count = in.take<std::uint64_t>();
    const auto minTag = in.take<std::uint64_t>(), maxTag = in.take<std::uint64_t>();
    // maxTag < minTag is tested first because the unsigned subtraction would wrap. The cap of 2^30
    // keeps each index within an int.
    if (count == 0 || maxTag < minTag || maxTag - minTag > 1u << 30)
        throw std::runtime_error("bad node tags");
    // Index = tag - minTag + 1: the tags are the numbers where minTag is 1.
    BareMesh mesh;
    // Tags 5 to 8 give five entries: tag 5 goes to index 1 and tag 8 to index 4. A tag in the
    // range that no block lists keeps (0, 0).
    mesh.nodes.assign(maxTag - minTag + 2, {0, 0});
    if (minTag != 1) {
        mesh.nodeTags.resize(mesh.nodes.size());
        for (std::size_t i = 1; i < mesh.nodeTags.size(); ++i)
            mesh.nodeTags[i] = std::int64_t(minTag + i - 1);
    }
    for (std::uint64_t b = 0; b < blocks; ++b) {
        in.take<std::int32_t>(), in.take<std::int32_t>();
        if (in.take<std::int32_t>() != 0)
            throw std::runtime_error("parametric nodes");
        const auto n = in.take<std::uint64_t>();
        // A block holds all its tags first, 8 bytes each, then all its points, three doubles each.
        const char* tags = in.span(n * 8);
        const char* xyz = in.span(n * 24);
        for (std::uint64_t i = 0; i < n; ++i) {
            std::uint64_t tag;
            double c[3];
            std::memcpy(&tag, tags + 8 * i, 8);
            std::memcpy(c, xyz + 24 * i, 24);
            if (tag < minTag || tag > maxTag)
                throw std::runtime_error("node tag out of range");
            mesh.nodes[tag - minTag + 1] = {float(c[0]), float(c[1])};
        }
    }
    in.skipPast("\n$Elements\n");
    const auto elementBlocks = in.take<std::uint64_t>(), elements = in.take<std::uint64_t>();
    in.take<std::uint64_t>(), in.take<std::uint64_t>();
    mesh.elements.reserve(elements + 1);
    mesh.elements.push_back({0, 0, 0});
    auto index = [&](std::uint64_t tag) {
        if (tag < minTag || tag > maxTag)
            throw std::runtime_error("element refers to a missing node");
        return int(tag - minTag + 1);
    };
    bool tagsAreIndices = true;
    for (std::uint64_t b = 0; b < elementBlocks; ++b) {
        in.take<std::int32_t>(), in.take<std::int32_t>();
        const int type = in.take<std::int32_t>();
        const auto n = in.take<std::uint64_t>();
        const std::size_t per = 1 + NodesOfType(type);
        const char* data = in.span(n * per * 8);
        if (type != 2 && type != 9)
            continue;
        for (std::uint64_t i = 0; i < n; ++i) {
            std::uint64_t v[4];
            // The first four words are the element's tag and its three corners. A 6-node triangle
            // has seven words, and the stride steps over its other three nodes.
            std::memcpy(v, data + i * per * 8, sizeof v);
            const std::size_t k = mesh.elements.size();
            // The tag list starts at the first tag that is not its own index. With tags 1, 2, 7
            // the third finds k = 3, the list is filled in as 0, 1, 2, and 7 is appended.
            if (tagsAreIndices && v[0] != k) {
                tagsAreIndices = false;
                mesh.elementTags.resize(k);
                for (std::size_t j = 1; j < k; ++j)
                    mesh.elementTags[j] = std::int64_t(j);
            }
            if (!tagsAreIndices)
                mesh.elementTags.push_back(std::int64_t(v[0]));
            mesh.elements.push_back({index(v[1]), index(v[2]), index(v[3])});
        }
    }
    return mesh;
}

}
