/*
 * Bounds, samples and checks files that are to be read byte for byte. The size limit comes from
 * the machine's memory, and the final check applies it after ruling out paths that cannot be
 * opened, are not regular or are empty.
 */
#include "shell/UnalteredInput.h"

#include "shell/InputCleaning.h"
#include "util/AppError.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::uint64_t MaxUnalteredDataFileBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageBytes = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell; memory then counts as 0 and MaxDataFileBytes
    // wins below. The factors are widened first, so the product is taken in 64 bits.
    const std::uint64_t memory = pages > 0 && pageBytes > 0 ? std::uint64_t(pages) * std::uint64_t(pageBytes) : 0;
    return std::max(memory, MaxDataFileBytes);
}

std::string DataFileStart(const std::string& path, std::size_t size)
{
    // O_NONBLOCK lets the open of a FIFO without a writer return at once; the type is checked only
    // afterwards, on the open descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {};
    std::string start;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        start.resize(size);
        std::size_t got = 0;
        // A read may deliver less than asked, so it repeats until size bytes, the end or an error.
        while (got < size) {
            const ssize_t n = ::read(fd, start.data() + got, size - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        // A 3-byte file asked for 16 bytes gives a string of 3, without padding.
        start.resize(got);
    }
    ::close(fd);
    return start;
}

void CheckUnalteredDataFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw AppError(errno == ENOENT || errno == ENOTDIR ? err::FileNotFound : err::PathAccess, "cannot open " + path);
    if (!S_ISREG(info.st_mode))
        throw AppError(err::BadFileMode, path + " is not a regular file");
    if (info.st_size == 0)
        throw AppError(err::InputPastEnd, path + " is empty");
    if (std::uint64_t(info.st_size) > MaxUnalteredDataFileBytes())
        throw AppError(err::PathAccess, path + " is larger than the computer's memory");
}
