#pragma once
// A data file as it stands: its identity (device and inode), size, time
// stamp and a hash of its bytes. Two equal stamps are, for any practical
// purpose, the same bytes in the same file.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
    std::uint64_t hash = 0;

    bool operator==(const FileStamp&) const = default;
};

// None for anything but a regular file that can be read to its end.
std::optional<FileStamp> StampOfFile(const std::string& path);

}
