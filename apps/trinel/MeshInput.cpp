/*
 * Serves values, lines and raw bytes from one buffer, whose unread part runs from begin_ to end_.
 * The reading methods call more() when that part is too short; it moves the unread bytes to the
 * front, may enlarge the buffer, and appends what the file gives. Views and pointers handed out
 * earlier are therefore stale after the next read, and positions kept across more() must be
 * offsets from begin_. line_ follows begin_ through text, while tokenLine_ keeps the line of the
 * last value for messages.
 */
#include "apps/trinel/MeshInput.h"

#include "util/AppError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trinel {

namespace {

constexpr std::size_t ChunkBytes = 1 << 20;
constexpr std::uint64_t ProgressBytes = 4u << 20;

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}

MeshInput::MeshInput(const std::string& path, std::function<void()> progress)
    : name_(path), progress_(std::move(progress))
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang before fstat could refuse
    // it. The flag is cleared again once the file is known to be regular.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0)
        throw AppError(errno == ENOENT || errno == ENOTDIR ? err::FileNotFound : err::PathAccess,
                       "cannot open " + path);
    struct stat info {};
    // The destructor does not run when the constructor throws, so the descriptor is closed by
    // hand.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        throw AppError(err::BadFileMode, path + " is not a regular file");
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    size_ = std::uint64_t(info.st_size);
    // A small file gets a buffer of its size; it grows if the file does.
    buffer_.resize(std::size_t(std::clamp<std::uint64_t>(size_ + 1, 4096, ChunkBytes)));
}

MeshInput::~MeshInput()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::uint64_t MeshInput::bytesLeft() const
{
    // Bytes still in the buffer were consumed from the file but not handed out. With 10000 bytes
    // in the file, 4096 consumed and 96 of them unread, 4000 are read and 6000 left.
    const std::uint64_t read = consumed_ - (end_ - begin_);
    return size_ > read ? size_ - read : 0;
}

void MeshInput::compact()
{
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
}

bool MeshInput::more()
{
    if (ended_)
        return false;
    compact();
    // Still full after compact() means that unread bytes fill the whole buffer. It doubles until
    // it has reached 2 MiB (MaxLineBytes + ChunkBytes); after that the line is refused.
    if (end_ == buffer_.size()) {
        if (buffer_.size() >= MaxLineBytes + ChunkBytes)
            throw AppError(err::TypeMismatch, "a line is too long");
        buffer_.resize(buffer_.size() * 2);
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw AppError(err::PathAccess, "cannot read " + name_);
        if (n == 0) {
            ended_ = true;
            return false;
        }
        const std::uint64_t before = consumed_;
        consumed_ += std::uint64_t(n);
        end_ += std::size_t(n);
        // The quotient changes when a read crosses a multiple of 4 MiB: going from 3.5 to 4.5 MiB
        // takes it from 0 to 1.
        if (progress_ && consumed_ / ProgressBytes != before / ProgressBytes)
            progress_();
        return true;
    }
}

std::string_view MeshInput::token()
{
    for (;;) {
        while (begin_ < end_ && IsBlank(buffer_[begin_])) {
            if (buffer_[begin_] == '\n')
                ++line_;
            ++begin_;
        }
        if (begin_ < end_ || !more())
            break;
    }
    tokenLine_ = line_;
    if (begin_ == end_)
        return {};
    std::size_t at = begin_;
    for (;;) {
        while (at < end_ && !IsBlank(buffer_[at]))
            ++at;
        // Tested before more() is called, so a long run without blanks fails early instead of
        // growing the buffer.
        if (at - begin_ > MaxTokenBytes)
            throw AppError(err::TypeMismatch, "a value is too long");
        if (at < end_)
            break;
        // more() may change begin_, so the place reached is kept relative to it.
        const std::size_t offset = at - begin_;
        if (!more()) {
            at = begin_ + offset;
            break;
        }
        at = begin_ + offset;
    }
    const std::string_view value(buffer_.data() + begin_, at - begin_);
    // The blank or line end after the value stays unread, so a line() that follows returns the
    // rest of the same line, perhaps empty.
    begin_ = at;
    return value;
}

std::string_view MeshInput::need(const char* what)
{
    // token() returns an empty view only at the end of the file, so empty can stand for missing.
    const std::string_view value = token();
    if (value.empty())
        throw AppError(err::InputPastEnd, std::string("the file ends before ") + what);
    return value;
}

bool MeshInput::line(std::string_view& text)
{
    if (begin_ == end_ && !more())
        return false;
    std::size_t searched = begin_;
    for (;;) {
        const void* found = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
        if (found) {
            const std::size_t at = std::size_t(static_cast<const char*>(found) - buffer_.data());
            std::size_t stop = at;
            if (stop > begin_ && buffer_[stop - 1] == '\r')
                --stop;
            text = std::string_view(buffer_.data() + begin_, stop - begin_);
            tokenLine_ = line_++;
            begin_ = at + 1;
            return true;
        }
        // These bytes hold no line end, so the search resumes behind them once more have come.
        const std::size_t offset = end_ - begin_;
        // A last line without a line end still counts as a line; a file that ends in "\n" gives no
        // empty line after it.
        if (!more()) {
            std::size_t stop = end_;
            if (stop > begin_ && buffer_[stop - 1] == '\r')
                --stop;
            text = std::string_view(buffer_.data() + begin_, stop - begin_);
            tokenLine_ = line_;
            begin_ = end_;
            return true;
        }
        searched = begin_ + offset;
    }
}

const char* MeshInput::take(std::size_t size, const char* what)
{
    while (end_ - begin_ < size) {
        if (!more())
            throw AppError(err::InputPastEnd, std::string("the file ends inside ") + what);
    }
    // Set only after the loop, because more() may move or reallocate the buffer. Line ends among
    // raw bytes are not added to line_.
    const char* bytes = buffer_.data() + begin_;
    begin_ += size;
    return bytes;
}

std::string_view MeshInput::peek(std::size_t size)
{
    while (end_ - begin_ < size && more()) {
    }
    return std::string_view(buffer_.data() + begin_, std::min(size, end_ - begin_));
}

bool MeshInput::skipPast(std::string_view marker)
{
    for (;;) {
        const auto first = buffer_.begin() + std::ptrdiff_t(begin_);
        const auto last = buffer_.begin() + std::ptrdiff_t(end_);
        const auto found = std::search(first, last, marker.begin(), marker.end());
        if (found != last) {
            line_ += std::uint64_t(std::count(first, found, '\n'));
            begin_ = std::size_t(found - buffer_.begin()) + marker.size();
            return true;
        }
        // Keep what may be the marker's first part.
        const std::size_t keep = std::min(end_ - begin_, marker.size() - 1);
        // Counts only the bytes dropped; those kept are counted on a later pass. For a marker of 4
        // characters the last 3 stay, as a whole marker would have been found.
        line_ += std::uint64_t(std::count(first, last - std::ptrdiff_t(keep), '\n'));
        begin_ = end_ - keep;
        if (!more())
            return false;
    }
}

std::string MeshInput::location() const
{
    return binary_ ? std::string() : "line " + std::to_string(tokenLine_) + ": ";
}

// Finding the end of the file instead of a line is no error here.
void MeshInput::skipLineEnd()
{
    std::string_view rest;
    line(rest);
}

}
