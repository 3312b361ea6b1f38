#include "shell/InputCleaning.h"

#include "util/AppError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <streambuf>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";   // U+3000 in UTF-8
constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::size_t ChunkBytes = 64 * 1024;
constexpr std::uint64_t ProgressBytes = 4u << 20;

}

// ---- The cleaning rule ------------------------------------------------------

void LineCleaner::endLine(std::string& out)
{
    if (!partialSpace_.empty()) {
        // A line that ends inside what looked like an ideographic space
        // holds those bytes as text.
        out += partialSpace_;
        partialSpace_.clear();
        lineHasText_ = true;
    }
    if (lineHasText_)
        out += '\n';
    state_ = State::LineStart;
    lineHasText_ = false;
}

void LineCleaner::feed(std::string_view bytes, std::string& out)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n')
                continue;   // the second half of CR LF
        }
        if (c == '\r' || c == '\n') {
            endLine(out);
            afterCr_ = c == '\r';
            continue;
        }
        switch (state_) {
        case State::LineStart:
            if (!partialSpace_.empty() || c == IdeographicSpace[0]) {
                partialSpace_ += c;
                if (partialSpace_ == IdeographicSpace) {
                    partialSpace_.clear();
                } else if (!IdeographicSpace.starts_with(partialSpace_)) {
                    // Not a blank after all: the bytes before c begin the text.
                    partialSpace_.pop_back();
                    out += partialSpace_;
                    partialSpace_.clear();
                    state_ = State::Text;
                    lineHasText_ = true;
                    --i;   // c again, as text
                }
            } else if (c == ' ' || c == '\t') {
                // indentation
            } else if (c == '#') {
                state_ = State::Comment;
            } else {
                state_ = State::Text;
                lineHasText_ = true;
                out += c;
            }
            break;
        case State::Text:
            if (c == '#')
                state_ = State::Comment;
            else
                out += c == '\t' ? ' ' : c;
            break;
        case State::Comment:
            break;
        }
    }
}

void LineCleaner::finish(std::string& out)
{
    if (state_ != State::LineStart || !partialSpace_.empty())
        endLine(out);
    afterCr_ = false;
}

std::string CleanInputText(std::string_view text)
{
    LineCleaner cleaner;
    std::string out;
    cleaner.feed(text, out);
    cleaner.finish(out);
    return out;
}

// ---- The stream -------------------------------------------------------------

// Reads the file a chunk at a time and hands out its cleaned text.
class CleanedInput::Buffer : public std::streambuf {
public:
    Buffer(const std::string& dataFile, std::function<void()> progress)
        : name_(dataFile), progress_(std::move(progress)), raw_(ChunkBytes)
    {
        // Non-blocking, so that a FIFO in the file's place cannot hang the
        // open; only a regular file is read.
        fd_ = ::open(dataFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0)
            throw AppError(errno == ENOENT || errno == ENOTDIR ? err::FileNotFound : err::PathAccess,
                           "cannot open " + dataFile);
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
            fail(err::BadFileMode, dataFile + " is not a regular file");
        if (std::uint64_t(info.st_size) > MaxDataFileBytes)
            fail(err::PathAccess, dataFile + " is larger than a data file can be");
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);

        // The first bytes, enough to see a byte-order mark.
        std::size_t got = 0;
        while (got < Bom.size()) {
            const std::size_t n = readRaw(raw_.data() + got, raw_.size() - got);
            if (n == 0)
                break;
            got += n;
        }
        if (got == 0)
            fail(err::InputPastEnd, dataFile + " is empty");
        // A binary file shows itself at once, whatever the module reads.
        if (std::memchr(raw_.data(), '\0', got))
            fail(err::BadFileMode, dataFile + " is not a text file");
        std::string_view first(raw_.data(), got);
        if (first.starts_with(Bom))
            first.remove_prefix(Bom.size());
        firstChunk_ = first;
    }

    ~Buffer() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    void check() const
    {
        if (error_)
            std::rethrow_exception(error_);
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        try {
            out_.clear();
            while (out_.empty() && !ended_) {
                if (pendingError_)
                    std::rethrow_exception(pendingError_);
                std::string_view chunk;
                if (firstChunk_) {
                    chunk = *firstChunk_;
                    firstChunk_.reset();
                } else {
                    chunk = std::string_view(raw_.data(), readRaw(raw_.data(), raw_.size()));
                }
                if (chunk.empty()) {
                    cleaner_.finish(out_);
                    ended_ = true;
                    break;
                }
                // The text before a NUL is handed out first; the error comes
                // when the reader wants more.
                if (const void* nul = std::memchr(chunk.data(), '\0', chunk.size())) {
                    chunk = chunk.substr(0, std::size_t(static_cast<const char*>(nul) - chunk.data()));
                    pendingError_ = std::make_exception_ptr(AppError(err::BadFileMode, name_ + " is not a text file"));
                }
                cleaner_.feed(chunk, out_);
            }
        } catch (...) {
            error_ = std::current_exception();
            ended_ = true;
            throw;
        }
        if (out_.empty())
            return traits_type::eof();
        setg(out_.data(), out_.data(), out_.data() + out_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    [[noreturn]] void fail(int number, const std::string& what)
    {
        ::close(fd_);
        fd_ = -1;
        throw AppError(number, what);
    }

    std::size_t readRaw(char* into, std::size_t size)
    {
        for (;;) {
            const ssize_t n = ::read(fd_, into, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                fail(err::PathAccess, "cannot read " + name_);
            total_ += std::uint64_t(n);
            if (total_ > MaxDataFileBytes)
                fail(err::PathAccess, name_ + " grew larger than a data file can be");
            if (progress_ && total_ / ProgressBytes != (total_ - std::uint64_t(n)) / ProgressBytes)
                progress_();
            return std::size_t(n);
        }
    }

    std::string name_;
    std::function<void()> progress_;
    int fd_ = -1;
    std::vector<char> raw_;
    std::optional<std::string_view> firstChunk_;
    std::uint64_t total_ = 0;
    LineCleaner cleaner_;
    std::string out_;
    bool ended_ = false;
    std::exception_ptr pendingError_;
    std::exception_ptr error_;
};

CleanedInput::CleanedInput(const std::string& dataFile, std::function<void()> progress)
    : buffer_(std::make_unique<Buffer>(dataFile, std::move(progress))),
      stream_(std::make_unique<std::istream>(buffer_.get()))
{
    // An error of the file reaches the reader as itself, not as a bare end.
    stream_->exceptions(std::ios::badbit);
}

CleanedInput::~CleanedInput() = default;

std::istream& CleanedInput::stream() { return *stream_; }

void CleanedInput::check() const { buffer_->check(); }

// ---- The temporary copy -----------------------------------------------------

namespace {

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

void writeAll(int fd, const char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw AppError(err::PathAccess, "cannot write the temporary copy");
        done += static_cast<std::size_t>(n);
    }
}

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

CleanedCopy::CleanedCopy(const std::string& dataFile, std::function<void()> progress)
{
    // The data file is checked before anything is created.
    CleanedInput input(dataFile, std::move(progress));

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

    std::vector<char> chunk(ChunkBytes);
    std::streambuf& text = *input.stream().rdbuf();
    for (;;) {
        const std::streamsize n = text.sgetn(chunk.data(), std::streamsize(chunk.size()));
        if (n <= 0)
            break;
        writeAll(copy.fd, chunk.data(), std::size_t(n));
    }
    input.check();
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
