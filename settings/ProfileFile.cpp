#include "settings/ProfileFile.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <sys/file.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TemporarySuffix = "XXXXXX";   // mkostemp's pattern

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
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
// `written` gets the new file's status, as it is after the rename.
bool replaceFile(const fs::path& file, std::string_view bytes, mode_t mode, struct stat& written)
{
    std::string temporary = (file.parent_path() / ("." + file.filename().string() + "." + std::string(TemporarySuffix))).string();
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    if (!writeAll(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0
        || ::rename(temporary.c_str(), file.c_str()) != 0) {
        fd.close();
        ::unlink(temporary.c_str());
        return false;
    }
    // The descriptor still names the file that took the path, whoever
    // comes after; no status at all only costs the next read a look.
    if (::fstat(fd.get(), &written) != 0)
        written = {};
    fd.close();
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

// ---- The writers' lock --------------------------------------------------------
//
// Every writer of a settings file, in this program or another one built on
// the template, holds an advisory lock on ".<name>.lock" beside it from its
// read of the file to the rename of the new one, so that no update of
// another key is lost. The wait for it is bounded: a writer that holds it
// longer (or a hostile one that never lets go) makes the write fail.
//
// flock hands the lock to whoever asks first once it is free, so a writer
// that writes again at once could keep it from one that waits. A turnstile,
// ".<name>.queue.lock", keeps them in turn: a writer holds it while it waits
// for the lock, and one that has just let the lock go waits at the turnstile
// until the waiting writer has taken the lock.

constexpr auto LockWait = std::chrono::milliseconds(2000);

using Deadline = std::chrono::steady_clock::time_point;

// A lock file opened for flock: never through a link, never blocking on a
// FIFO; one that another user made is still locked through a read-only open.
FileDescriptor openLockFile(const fs::path& path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0 && errno == EACCES)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    FileDescriptor file(fd);
    struct stat info {};
    if (file.get() >= 0 && (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)))
        file.close();
    return file;
}

bool lockBefore(const FileDescriptor& file, Deadline deadline)
{
    for (;;) {
        if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
            return true;
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            return false;
        // The other writer lets go for a moment only, so the look is
        // frequent (and cheap).
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

class WriterLock {
public:
    explicit WriterLock(const fs::path& target)
    {
        const fs::path path = target.parent_path() / ("." + target.filename().string() + ".lock");
        fd_ = openLockFile(path);
        if (fd_.get() < 0) {
            std::fprintf(stderr, "The settings file %s cannot be locked for writing (%s); it is left as it was.\n",
                         target.c_str(), path.c_str());
            return;
        }
        const Deadline deadline = std::chrono::steady_clock::now() + LockWait;
        // Without a turnstile (a folder where none can be made) the lock
        // alone still keeps the writes whole.
        const FileDescriptor turnstile =
            openLockFile(target.parent_path() / ("." + target.filename().string() + ".queue.lock"));
        if (turnstile.get() < 0 || lockBefore(turnstile, deadline))
            held_ = lockBefore(fd_, deadline);
        if (!held_)
            std::fprintf(stderr, "The settings file %s is locked by another program; it is left as it was.\n",
                         target.c_str());
    }
    bool held() const { return held_; }   // the lock goes with the descriptor

private:
    FileDescriptor fd_;
    bool held_ = false;
};

// ---- The parsed files kept between reads ------------------------------------
//
// A read of one key costs a look at the file's status while the file is the
// one parsed last: the same file (device and inode), size and times of the
// last change of its data and of its inode. Another program's change, in
// place or by replacing the file, changes one of them, unless it comes
// within the file system's timestamp granularity of the change before; so a
// stamp that recent is not trusted, and each read compares the bytes until
// the stamp has settled. (Recent kernels give the common file systems a
// finer stamp for a change that follows a look at the file; older ones and
// other file systems do not.) The engine's own writes keep their text,
// parsed at the first read that follows.

struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modified = 0;   // ns
    std::int64_t changed = 0;    // ns
    bool operator==(const Stamp&) const = default;
};

std::int64_t nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

Stamp stampOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

// Linux stamps times from a clock that moves by a tick (at most 10 ms), so a
// stamp twice that old stays as it is only while the file does; a file
// system that keeps whole seconds (FAT: two) shows as no nanoseconds.
bool settled(const struct stat& info)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool wholeSeconds = info.st_mtim.tv_nsec == 0 && info.st_ctim.tv_nsec == 0;
    const std::int64_t granularity = wholeSeconds ? 3'000'000'000 : 20'000'000;
    return nanoseconds(now) - std::max(nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)) > granularity;
}

// A file's bytes as read, and their index once a read has asked for it.
struct Snapshot {
    explicit Snapshot(std::string text) : bytes(std::move(text)) {}
    const std::string bytes;
    std::optional<ProfileIndex> index;   // views into bytes; made under the lock
};

class ParsedFiles {
public:
    struct Loaded {
        Read read = Read::Failed;
        std::shared_ptr<const Snapshot> snapshot;   // when read is Ok
        struct stat info {};
    };

    Loaded load(const fs::path& file)
    {
        const std::lock_guard lock(mutex_);
        const auto [loaded, entry] = loadLocked(file);
        return loaded;
    }

    std::optional<std::string> value(const fs::path& file, std::string_view section, std::string_view key)
    {
        const std::lock_guard lock(mutex_);
        const auto [loaded, entry] = loadLocked(file);
        if (!entry)
            return std::nullopt;
        Snapshot& snapshot = *entry->snapshot;
        if (!snapshot.index) {
            snapshot.index.emplace(snapshot.bytes);
            ++counts_.parses;
        }
        return snapshot.index->find(section, key);
    }

    ProfileEngineCounts counts()
    {
        const std::lock_guard lock(mutex_);
        return counts_;
    }

    // The text the engine has just written, with the new file's status.
    void remember(const fs::path& file, std::string bytes, const struct stat& info)
    {
        const std::lock_guard lock(mutex_);
        entries_[file.string()] = {stampOf(info), settled(info), std::make_shared<Snapshot>(std::move(bytes)), ++uses_};
        trim();
    }

private:
    struct Entry {
        Stamp stamp;
        bool settled = false;
        std::shared_ptr<Snapshot> snapshot;
        std::uint64_t used = 0;
    };

    std::pair<Loaded, Entry*> loadLocked(const fs::path& file)
    {
        const std::string name = file.string();
        Loaded loaded;
        // Only a regular file is opened: no FIFO or device is ever waited on.
        if (::stat(file.c_str(), &loaded.info) != 0) {
            loaded.read = (errno == ENOENT || errno == ENOTDIR) ? Read::Missing : Read::Failed;
            entries_.erase(name);
            return {loaded, nullptr};
        }
        auto found = entries_.find(name);
        if (found != entries_.end() && found->second.settled && found->second.stamp == stampOf(loaded.info)) {
            found->second.used = ++uses_;
            loaded.read = Read::Ok;
            loaded.snapshot = found->second.snapshot;
            return {loaded, &found->second};
        }
        std::string bytes;
        loaded.read = readFile(file, bytes, loaded.info);
        ++counts_.reads;
        if (loaded.read != Read::Ok) {
            entries_.erase(name);
            return {loaded, nullptr};
        }
        // The same bytes keep their index: a recent stamp alone changes nothing.
        std::shared_ptr<Snapshot> snapshot = found != entries_.end() && found->second.snapshot->bytes == bytes
            ? found->second.snapshot
            : std::make_shared<Snapshot>(std::move(bytes));
        Entry& entry = entries_[name];
        entry = {stampOf(loaded.info), settled(loaded.info), std::move(snapshot), ++uses_};
        loaded.snapshot = entry.snapshot;
        trim();
        return {loaded, &entries_[name]};
    }

    // A few files at most, and not more text than two of the largest.
    void trim()
    {
        constexpr std::size_t MostFiles = 8;
        auto total = [this] {
            std::size_t bytes = 0;
            for (const auto& [name, entry] : entries_)
                bytes += entry.snapshot->bytes.size();
            return bytes;
        };
        while (entries_.size() > 1 && (entries_.size() > MostFiles || total() > 2 * MaxProfileBytes)) {
            auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                           [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
            entries_.erase(oldest);
        }
    }

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::uint64_t uses_ = 0;
    ProfileEngineCounts counts_;
};

ParsedFiles& parsedFiles()
{
    static ParsedFiles files;
    return files;
}
}

std::optional<std::string> ReadProfileText(const fs::path& file)
{
    const auto loaded = parsedFiles().load(file);
    if (loaded.read != Read::Ok)
        return std::nullopt;
    return loaded.snapshot->bytes;
}

std::optional<std::string> ReadProfileValue(const fs::path& file, std::string_view section,
                                            std::string_view key)
{
    return parsedFiles().value(file, section, key);
}

bool WriteProfileValue(const fs::path& file, std::string_view section, std::string_view key,
                       std::string_view value)
{
    const ProfileEdit edit{section, key, value};
    return WriteProfileValues(file, std::span(&edit, 1));
}

bool WriteProfileValues(const fs::path& file, std::span<const ProfileEdit> edits)
{
    if (file.filename().empty())
        return false;
    const fs::path target = writeTarget(file);

    std::error_code ec;
    if (!fs::is_directory(target.parent_path(), ec)) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return false;
    }
    const WriterLock lock(target);
    if (!lock.held())
        return false;

    const auto loaded = parsedFiles().load(target);
    mode_t mode = 0666 & ~currentUmask();
    switch (loaded.read) {
    case Read::Failed:
        return false;   // rewriting it would lose what it holds
    case Read::Missing:
        break;
    case Read::Ok:
        if (writeProtected(target, loaded.info))
            return false;
        mode = loaded.info.st_mode & 07777;
        break;
    }
    const std::string_view bytes = loaded.snapshot ? std::string_view(loaded.snapshot->bytes) : std::string_view();
    std::string edited(bytes);
    for (const ProfileEdit& edit : edits) {
        auto next = EditProfileText(edited, edit.section, edit.key, edit.value);
        if (!next)
            return false;   // none of them is written
        edited = std::move(*next);
    }
    if (edited == bytes)
        return true;   // nothing changes
    struct stat written {};
    if (!replaceFile(target, edited, mode, written))
        return false;
    parsedFiles().remember(target, std::move(edited), written);
    return true;
}

std::vector<std::string> ProfileSectionNames(const fs::path& file, std::size_t maxChars)
{
    const auto loaded = parsedFiles().load(file);
    return loaded.read == Read::Ok ? ListProfileSections(loaded.snapshot->bytes, maxChars) : std::vector<std::string>{};
}

std::vector<std::string> ProfileKeyNames(const fs::path& file, std::string_view section,
                                         std::size_t maxChars)
{
    const auto loaded = parsedFiles().load(file);
    return loaded.read == Read::Ok ? ListProfileKeys(loaded.snapshot->bytes, section, maxChars)
                                   : std::vector<std::string>{};
}

ProfileEngineCounts ProfileCounts() { return parsedFiles().counts(); }

void RemoveProfileLeftovers(const fs::path& file)
{
    const fs::path target = writeTarget(file);
    // Under the writers' lock no other writer has a temporary file open.
    std::error_code missing;
    if (!fs::exists(target.parent_path(), missing))
        return;
    const WriterLock lock(target);
    if (!lock.held())
        return;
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
