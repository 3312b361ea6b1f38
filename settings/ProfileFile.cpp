#include "settings/ProfileFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TemporarySuffix = "XXXXXX";   // mkostemp's pattern

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }
    int get() const { return fd_; }
    bool close()
    {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

mode_t currentUmask()
{
    // Reading the mask through umask() sets it for a moment for every thread;
    // Linux reports it without that.
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Writes a temporary file next to `file` and renames it over `file`, so that
// readers and crashes see either the whole old or the whole new contents.
bool replaceFile(const fs::path& file, std::string_view bytes, mode_t mode)
{
    std::string temporary = (file.parent_path() / ("." + file.filename().string() + "." + std::string(TemporarySuffix))).string();
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    const bool written = writeAll(fd.get(), bytes) && ::fchmod(fd.get(), mode) == 0
        && ::fsync(fd.get()) == 0 && fd.close()
        && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!written) {
        fd.close();
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; the data is safe either way.
    FileDescriptor folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return true;
}

enum class Read { Ok, Missing, Failed };

// A file that is not there (or whose folder is not) reads as Missing; one that
// is there but is no regular file, is too large or cannot be read reads as
// Failed.
Read readFile(const fs::path& file, std::string& bytes, struct stat& info)
{
    // Non-blocking so that a FIFO in the file's place cannot hang the open.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? Read::Missing : Read::Failed;
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)
        || std::uint64_t(info.st_size) > MaxProfileBytes)
        return Read::Failed;
    // Straight into the text, sized to the file; a file that grows while it
    // is read is read on to its end, up to the limit.
    bytes.assign(std::size_t(info.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > MaxProfileBytes)
                return Read::Failed;
            bytes.resize(bytes.size() + 65536);
        }
        const auto got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got == 0) {
            bytes.resize(done);
            return Read::Ok;
        }
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Read::Failed;
        }
        done += static_cast<std::size_t>(got);
    }
}

// The write protection a user honours: no write permission for this user,
// or none for anyone (which root too is held to).
bool writeProtected(const fs::path& file, const struct stat& info)
{
    return (info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0;
}

// Where a write goes: through a symbolic link to its target.
fs::path writeTarget(const fs::path& file)
{
    std::error_code ec;
    fs::path target = fs::is_symlink(file, ec) ? fs::weakly_canonical(file, ec) : file;
    if (ec)
        target = file;
    if (target.parent_path().empty())
        target = fs::path(".") / target;
    return target;
}

}

std::optional<std::string> ReadProfileText(const fs::path& file)
{
    std::string bytes;
    struct stat info {};
    if (readFile(file, bytes, info) != Read::Ok)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadProfileValue(const fs::path& file, std::string_view section,
                                            std::string_view key)
{
    const auto text = ReadProfileText(file);
    if (!text)
        return std::nullopt;
    return FindProfileValue(*text, section, key);
}

bool WriteProfileValue(const fs::path& file, std::string_view section, std::string_view key,
                       std::string_view value)
{
    if (file.filename().empty())
        return false;
    const fs::path target = writeTarget(file);

    std::string bytes;
    struct stat info {};
    mode_t mode = 0666 & ~currentUmask();
    switch (readFile(target, bytes, info)) {
    case Read::Failed:
        return false;   // rewriting it would lose what it holds
    case Read::Missing: {
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return false;
        break;
    }
    case Read::Ok:
        if (writeProtected(target, info))
            return false;
        mode = info.st_mode & 07777;
        break;
    }
    const auto edited = EditProfileText(bytes, section, key, value);
    if (!edited)
        return false;
    if (*edited == bytes)
        return true;   // nothing changes
    return replaceFile(target, *edited, mode);
}

std::vector<std::string> ProfileSectionNames(const fs::path& file, std::size_t maxChars)
{
    const auto text = ReadProfileText(file);
    return text ? ListProfileSections(*text, maxChars) : std::vector<std::string>{};
}

std::vector<std::string> ProfileKeyNames(const fs::path& file, std::string_view section,
                                         std::size_t maxChars)
{
    const auto text = ReadProfileText(file);
    return text ? ListProfileKeys(*text, section, maxChars) : std::vector<std::string>{};
}

void RemoveProfileLeftovers(const fs::path& file)
{
    const fs::path target = writeTarget(file);
    const std::string prefix = "." + target.filename().string() + ".";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + TemporarySuffix.size() || !name.starts_with(prefix))
            continue;
        bool generated = true;   // the six letters and digits mkostemp puts in
        for (char c : std::string_view(name).substr(prefix.size()))
            generated = generated && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
        struct stat info {};
        if (generated && ::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid())
            ::unlink(entry.path().c_str());
    }
}
