#include "settings/ProfileFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// ---- The file's lines -------------------------------------------------------

struct Line {
    std::string_view text;   // without its line end
    std::string_view end;    // "\n", "\r\n", or empty for a last line without one
};

enum class Kind { Other, Section, Key };

struct Entry {
    Kind kind = Kind::Other;
    std::string_view name;    // section or key name, trimmed
    std::string_view value;   // a key's value, trimmed, quotes still on
};

Entry classify(std::string_view line)
{
    const auto text = trimmed(line);
    if (text.empty() || text.front() == ';')
        return {};
    if (text.front() == '[') {
        const auto close = text.find(']');
        if (close != std::string_view::npos)
            return {Kind::Section, trimmed(text.substr(1, close - 1)), {}};
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return {};
    const auto name = trimmed(text.substr(0, equals));
    if (name.empty())
        return {};
    return {Kind::Key, name, trimmed(text.substr(equals + 1))};
}

std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// A parsed view of the file's bytes; the views point into `bytes`, so a
// Document is never copied or moved.
struct Document {
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    std::string bytes;
    bool bom = false;
    std::vector<Line> lines;
    std::string_view newline = "\n";   // the line end new lines get
};

void split(Document& doc)
{
    std::string_view rest = doc.bytes;
    if (rest.starts_with(Bom)) {
        doc.bom = true;
        rest.remove_prefix(Bom.size());
    }
    bool styleSeen = false;
    while (!rest.empty()) {
        const auto lf = rest.find('\n');
        if (lf == std::string_view::npos) {
            doc.lines.push_back({rest, {}});
            break;
        }
        const bool crlf = lf > 0 && rest[lf - 1] == '\r';
        const auto textLength = crlf ? lf - 1 : lf;
        doc.lines.push_back({rest.substr(0, textLength), rest.substr(textLength, lf + 1 - textLength)});
        if (!styleSeen) {
            doc.newline = crlf ? "\r\n" : "\n";
            styleSeen = true;
        }
        rest.remove_prefix(lf + 1);
    }
}

// Where a section's lines are: its header, its last key line and the wanted key.
struct Place {
    std::optional<std::size_t> header;
    std::size_t lastKey = 0;
    std::optional<std::size_t> key;
    std::string_view keyName;   // the key's spelling in the file
    std::string_view value;
};

Place locate(const Document& doc, std::string_view section, std::optional<std::string_view> key)
{
    Place place;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const auto entry = classify(doc.lines[i].text);
        if (entry.kind == Kind::Section) {
            if (place.header)
                break;   // the end of the first matching section
            if (sameName(entry.name, section)) {
                place.header = i;
                place.lastKey = i;
            }
        } else if (entry.kind == Kind::Key && place.header) {
            place.lastKey = i;
            if (key && sameName(entry.name, *key)) {
                place.key = i;
                place.keyName = entry.name;
                place.value = entry.value;
                break;
            }
        }
    }
    return place;
}

// ---- Reading and replacing the file ---------------------------------------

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

enum class Read { Ok, Missing, Failed };

// A file that is not there (or whose folder is not) reads as Missing; one that
// is there but is no regular file or cannot be read reads as Failed.
Read readFile(const fs::path& file, std::string& bytes, mode_t& mode)
{
    // Non-blocking so that a FIFO in the file's place cannot hang the open.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? Read::Missing : Read::Failed;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Read::Failed;
    mode = info.st_mode & 07777;
    bytes.clear();
    char buffer[8192];
    for (;;) {
        const auto got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0)
            return Read::Ok;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Read::Failed;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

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
    std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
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

bool storableName(std::string_view name)
{
    return !name.empty() && name.find_first_of(std::string_view("]=\r\n\0", 5)) == std::string_view::npos;
}

// A value that would not read back as it stands (blanks at its ends, or a
// pair of enclosing quotes) is written inside one more pair of quotes.
std::string storedValue(std::string_view value)
{
    const bool guard = !value.empty()
        && (isBlank(value.front()) || isBlank(value.back())
            || (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
    return guard ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Filled in place: the lines are views into doc.bytes, which must not move.
bool load(const fs::path& file, Document& doc)
{
    mode_t mode = 0;
    if (readFile(file, doc.bytes, mode) != Read::Ok)
        return false;
    split(doc);
    return true;
}

std::vector<std::string> distinctNames(const std::vector<std::string_view>& names)
{
    std::vector<std::string> list;
    for (const auto name : names) {
        bool seen = name.empty();
        for (const auto& earlier : list)
            seen = seen || sameName(earlier, name);
        if (!seen)
            list.emplace_back(name);
    }
    return list;
}

}

std::optional<std::string> ReadProfileValue(const fs::path& file, std::string_view section,
                                            std::string_view key)
{
    Document doc;
    if (!load(file, doc))
        return std::nullopt;
    const auto place = locate(doc, trimmed(section), trimmed(key));
    if (!place.key)
        return std::nullopt;
    return std::string(unquoted(place.value));
}

bool WriteProfileValue(const fs::path& file, std::string_view section, std::string_view key,
                       std::string_view value)
{
    section = trimmed(section);
    key = trimmed(key);
    if (!storableName(section) || !storableName(key) || key.front() == ';'
        || value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos
        || file.filename().empty())
        return false;

    // Write through a symbolic link rather than replace the link.
    std::error_code ec;
    fs::path target = fs::is_symlink(file, ec) ? fs::weakly_canonical(file, ec) : file;
    if (ec)
        target = file;
    if (target.parent_path().empty())
        target = fs::path(".") / target;

    Document doc;
    mode_t mode = 0666 & ~currentUmask();
    switch (readFile(target, doc.bytes, mode)) {
    case Read::Failed:
        return false;   // rewriting it would lose what it holds
    case Read::Missing:
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return false;
        break;
    case Read::Ok:
        break;
    }
    split(doc);

    const auto place = locate(doc, section, key);
    const std::string line = std::string(place.key ? place.keyName : key) + "=" + storedValue(value);
    const auto nl = doc.newline;

    std::string out;
    out.reserve(doc.bytes.size() + line.size() + section.size() + 8);
    if (doc.bom)
        out += Bom;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const auto& current = doc.lines[i];
        if (place.key && *place.key == i) {
            out += line;
            out += current.end;
            continue;
        }
        out += current.text;
        out += current.end;
        if (!place.key && place.header && place.lastKey == i) {
            if (current.end.empty())
                out += nl;
            out += line;
            out += nl;
        }
    }
    if (!place.header) {
        if (!doc.lines.empty() && doc.lines.back().end.empty())
            out += nl;
        out += "[";
        out += section;
        out += "]";
        out += nl;
        out += line;
        out += nl;
    }
    if (out == doc.bytes)
        return true;   // nothing changes
    return replaceFile(target, out, mode);
}

std::vector<std::string> ProfileSectionNames(const fs::path& file)
{
    Document doc;
    if (!load(file, doc))
        return {};
    std::vector<std::string_view> names;
    for (const auto& line : doc.lines) {
        const auto entry = classify(line.text);
        if (entry.kind == Kind::Section)
            names.push_back(entry.name);
    }
    return distinctNames(names);
}

std::vector<std::string> ProfileKeyNames(const fs::path& file, std::string_view section)
{
    Document doc;
    if (!load(file, doc))
        return {};
    const auto place = locate(doc, trimmed(section), std::nullopt);
    if (!place.header)
        return {};
    std::vector<std::string_view> names;
    for (std::size_t i = *place.header + 1; i <= place.lastKey; ++i) {
        const auto entry = classify(doc.lines[i].text);
        if (entry.kind == Kind::Key)
            names.push_back(entry.name);
    }
    return distinctNames(names);
}
