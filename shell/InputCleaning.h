#pragma once
// Every data file is cleaned before the application module reads it: no
// comments, no indentation, tabs made blanks, no empty lines. The module
// reads a private temporary copy that is removed once it has been read.
#include <string>
#include <string_view>

// One line without its line end: leading blanks, tabs and ideographic spaces
// dropped, everything from the first "#" dropped, tabs made single blanks.
// Blanks at the end stay.
std::string CleanInputLine(std::string_view line);

// The folder for the temporary copy: $TEMP, else $TMPDIR, else /tmp.
std::string TemporaryFolder();

// The cleaned copy of a data file: created exclusively under a fresh name
// beginning "TEMP.$$$" in the temporary folder, readable by its user only,
// never through a link, and removed when the object goes. Raises an error
// when the file cannot be read, is empty, or is not text.
class CleanedCopy {
public:
    explicit CleanedCopy(const std::string& dataFile);
    ~CleanedCopy();
    CleanedCopy(const CleanedCopy&) = delete;
    CleanedCopy& operator=(const CleanedCopy&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
