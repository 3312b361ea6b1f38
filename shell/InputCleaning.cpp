#include "shell/InputCleaning.h"

#include "util/AppError.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";   // U+3000 in UTF-8

// Closes the descriptor and removes the file unless it was handed over.
struct PendingCopy {
    int fd = -1;
    std::string path;
    bool keep = false;
    ~PendingCopy()
    {
        if (fd >= 0)
            ::close(fd);
        if (!keep && !path.empty())
            ::unlink(path.c_str());
    }
};

void writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw AppError(err::PathAccess, "cannot write the temporary copy");
        done += static_cast<std::size_t>(n);
    }
}

}

std::string CleanInputLine(std::string_view line)
{
    std::size_t start = 0;
    while (start < line.size()) {
        if (line[start] == ' ' || line[start] == '\t')
            ++start;
        else if (line.substr(start, IdeographicSpace.size()) == IdeographicSpace)
            start += IdeographicSpace.size();
        else
            break;
    }
    line.remove_prefix(start);
    // "#" and tab are single bytes that never occur inside a UTF-8 sequence,
    // so bytes that are not valid UTF-8 pass through untouched.
    line = line.substr(0, line.find('#'));
    std::string cleaned(line);
    for (char& c : cleaned) {
        if (c == '\t')
            c = ' ';
    }
    return cleaned;
}

std::string TemporaryFolder()
{
    for (const char* variable : {"TEMP", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "/tmp";
}

CleanedCopy::CleanedCopy(const std::string& dataFile)
{
    std::ifstream in(dataFile, std::ios::binary);
    if (!in)
        throw AppError(err::FileNotFound, "cannot open " + dataFile);

    std::string folder = TemporaryFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    std::string name = folder + "TEMP.$$$XXXXXX";
    PendingCopy copy;
    // mkstemp creates a new file exclusively (mode 0600): a planted link or
    // file of that name makes it choose another name, never write through.
    copy.fd = ::mkstemp(name.data());
    if (copy.fd < 0)
        throw AppError(err::PathAccess, "cannot create the temporary copy");
    copy.path = name;

    std::string line;
    std::string cleaned;
    bool any = false;
    while (std::getline(in, line)) {
        any = true;
        if (line.find('\0') != std::string::npos)
            throw AppError(err::BadFileMode, dataFile + " is not a text file");
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string text = CleanInputLine(line);
        if (!text.empty()) {
            cleaned += text;
            cleaned += '\n';
        }
        if (cleaned.size() > (1u << 16)) {
            writeAll(copy.fd, cleaned);
            cleaned.clear();
        }
    }
    if (in.bad())
        throw AppError(err::PathAccess, "cannot read " + dataFile);
    if (!any)
        throw AppError(err::InputPastEnd, dataFile + " is empty");
    writeAll(copy.fd, cleaned);
    if (::close(copy.fd) != 0) {
        copy.fd = -1;
        throw AppError(err::PathAccess, "cannot write the temporary copy");
    }
    copy.fd = -1;
    copy.keep = true;
    path_ = copy.path;
}

CleanedCopy::~CleanedCopy()
{
    if (!path_.empty())
        ::unlink(path_.c_str());
}
