#pragma once
// Every data file is cleaned before the application module reads it: no
// comments, no indentation, tabs made blanks, no empty lines. The cleaning
// runs as a stream, so memory stays bounded whatever the file's size, and
// the module reads a private temporary copy of the cleaned text that is
// removed once it has been read.
#include <cstdint>
#include <exception>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

// A data file larger than this is refused: a few hundred megabytes is far
// more than any module's format needs.
constexpr std::uint64_t MaxDataFileBytes = 256u << 20;

// The cleaning of a file's lines, fed its bytes in pieces that may end
// anywhere. A line ends at LF, CR LF or a lone CR. Leading blanks, tabs and
// ideographic spaces (U+3000) are dropped, everything from the first "#" on
// is dropped, tabs become single blanks, blanks at the end stay, and a line
// left empty is left out; each line kept ends with "\n". Bytes that are not
// valid UTF-8 pass through: "#", tab and the line ends never occur inside a
// UTF-8 sequence.
class LineCleaner {
public:
    // Appends the cleaned form of the bytes to out.
    void feed(std::string_view bytes, std::string& out);
    // Ends the last line, which had no line end.
    void finish(std::string& out);

private:
    enum class State { LineStart, Text, Comment };
    void endLine(std::string& out);
    State state_ = State::LineStart;
    bool lineHasText_ = false;   // the current line is kept
    bool afterCr_ = false;       // a LF now completes a CR LF
    std::string partialSpace_;   // the first bytes of what may be an ideographic space
};

// The cleaned form of a whole text.
std::string CleanInputText(std::string_view text);

// The cleaned text of a data file as a stream. Opening raises an AppError
// when the path is no regular file (a FIFO or a device never blocks the
// open), cannot be read, is empty, is larger than MaxDataFileBytes or holds
// a NUL byte in its first 64 KB (it is no text); the stream raises one, as
// it reads, for a NUL byte further on, for a file that grows beyond the
// limit, or for one that cannot be read. A
// UTF-8 byte-order mark at the start is skipped. progress, when given, is
// called after every few megabytes read.
class CleanedInput {
public:
    explicit CleanedInput(const std::string& dataFile, std::function<void()> progress = {});
    ~CleanedInput();
    CleanedInput(const CleanedInput&) = delete;
    CleanedInput& operator=(const CleanedInput&) = delete;

    std::istream& stream();
    // Raises the error that ended the stream, if one did (for a reader that
    // took it for the end of the data).
    void check() const;

private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::istream> stream_;
};

// The folder for the temporary copy: $TEMP, else $TMPDIR, else /tmp.
std::string TemporaryFolder();

// The cleaned copy of a data file: the text of a CleanedInput (so the same
// files are refused, and the copy never exceeds MaxDataFileBytes), written
// under a fresh name beginning "TEMP.$$$" in the temporary folder, created
// exclusively, readable by its user only, never through a link, and removed
// when the object goes. progress is handed to the CleanedInput.
class CleanedCopy {
public:
    explicit CleanedCopy(const std::string& dataFile, std::function<void()> progress = {});
    ~CleanedCopy();
    CleanedCopy(const CleanedCopy&) = delete;
    CleanedCopy& operator=(const CleanedCopy&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
