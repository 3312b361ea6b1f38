#pragma once
// A mesh file read as it is, in large pieces: as blank-separated values, as
// lines, or as raw bytes, in any mix, with the line number for messages.
// Memory stays bounded whatever the file's size.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trinel {

class MeshInput {
public:
    // Opens a regular file (a FIFO or a device in its place is refused
    // without blocking); AppError when it cannot. progress, when given, is
    // called after every few megabytes.
    explicit MeshInput(const std::string& path, std::function<void()> progress = {});
    ~MeshInput();
    MeshInput(const MeshInput&) = delete;
    MeshInput& operator=(const MeshInput&) = delete;

    // The next value separated by blanks, tabs and line ends; empty at the
    // end of the file. Valid until the next read.
    std::string_view token();
    // The next value, which must be there: AppError naming what was wanted.
    std::string_view need(const char* what);
    // The rest of the current line without its end ("\n" or "\r\n"); false
    // at the end of the file.
    bool line(std::string_view& text);
    // Exactly size raw bytes, valid until the next read (size at most
    // MaxRecordBytes); AppError when the file ends first.
    const char* take(std::size_t size, const char* what);
    // Up to size of the next bytes, left for the reads that follow.
    std::string_view peek(std::size_t size);
    // Skips past the next occurrence of marker (binary data included).
    bool skipPast(std::string_view marker);
    // Drops what is left of the current line, its end included.
    void skipLineEnd();

    // The line of the last value or line read, from 1.
    std::uint64_t lineNumber() const { return tokenLine_; }
    // Where a message places a fault: "line 812: ", or nothing inside binary
    // data, where lines mean nothing.
    void setBinary(bool binary) { binary_ = binary; }
    std::string location() const;
    // The bytes not read yet, as far as the file's size tells.
    std::uint64_t bytesLeft() const;

    static constexpr std::size_t MaxRecordBytes = 1 << 16;
    static constexpr std::size_t MaxLineBytes = 1 << 20;
    static constexpr std::size_t MaxTokenBytes = 1024;

private:
    bool more();   // reads further bytes into the buffer; false at the end
    void compact();

    int fd_ = -1;
    std::string name_;
    std::function<void()> progress_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    std::uint64_t size_ = 0;
    std::uint64_t consumed_ = 0;   // bytes read from the file so far
    std::uint64_t line_ = 1;        // the line at begin_
    std::uint64_t tokenLine_ = 1;
    bool binary_ = false;
};

}
