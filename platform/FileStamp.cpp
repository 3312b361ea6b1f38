#include "platform/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

namespace {

struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

}

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    // O_NONBLOCK: a FIFO put in the file's place must not hang the check.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd < 0)
        return std::nullopt;
    struct stat before{};
    if (::fstat(file.fd, &before) != 0 || !S_ISREG(before.st_mode))
        return std::nullopt;
    FileStamp stamp;
    stamp.device = before.st_dev;
    stamp.inode = before.st_ino;
    stamp.size = before.st_size;
    stamp.modifiedSeconds = before.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = before.st_mtim.tv_nsec;

    std::vector<char> block(1 << 16);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::int64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(file.fd, block.data(), block.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        total += n;
        // Each block's hash folded into the whole, in the blocks' order.
        hash = (hash ^ std::hash<std::string_view>{}(std::string_view(block.data(), std::size_t(n))))
             * 0x100000001b3ull;
    }
    // A file written while it was read is no stamp of any one content.
    struct stat after{};
    if (total != before.st_size || ::fstat(file.fd, &after) != 0 || after.st_size != before.st_size
        || after.st_mtim.tv_sec != before.st_mtim.tv_sec || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        return std::nullopt;
    stamp.hash = hash;
    return stamp;
}

}
