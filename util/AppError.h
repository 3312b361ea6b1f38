#pragma once
// Errors are numbered, as the template's callers expect, and travel up as
// exceptions to the one place that reports them.
#include <stdexcept>
#include <string>

namespace err {
inline constexpr int InvalidArgument = 5;   // invalid procedure call or argument
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int Subscript = 9;          // subscript out of range
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;      // conversion error
inline constexpr int Internal = 51;          // a selector, index or code with no case
inline constexpr int ObjectNotSet = 91;      // no such object (no active window)
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;       // not a text file
inline constexpr int InputPastEnd = 62;
inline constexpr int PathAccess = 75;        // path or file access error
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int NotSupported = 438;     // the object does not support the member
inline constexpr int Printer = 482;          // printer error
inline constexpr int Cancel = 32755;         // a common dialog was cancelled
}

class AppError : public std::runtime_error {
public:
    explicit AppError(int number, const std::string& what = {})
        : std::runtime_error(what.empty() ? "error " + std::to_string(number) : what),
          number_(number) {}
    int number() const noexcept { return number_; }

private:
    int number_;
};
