#pragma once
// Reading a classic mesh data file: N, then N records "label x y", then M, then M
// records "label a b c". Values are separated by blanks, commas and line
// ends, wherever the lines break; labels are read and ignored, and whatever
// follows the last element record is ignored too.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "apps/trinel/MeshData.h"

namespace trinel {

// Hands out the values of a text one by one, taking from the stream only
// what it hands out. A run of separators (blanks, tabs, commas, line ends)
// counts as one separator.
class ValueReader {
public:
    explicit ValueReader(std::istream& input) : input_(*input.rdbuf()) {}

    // The next value's text; a text with no value left raises
    // AppError(err::InputPastEnd), and a value longer than any number
    // AppError(err::TypeMismatch).
    std::string_view next();
    // The next value as a 16-bit integer, halves rounded to the even one:
    // AppError(err::TypeMismatch) for a value that is not a number,
    // AppError(err::Overflow) outside -32768..32767.
    std::int16_t nextInteger();
    // The next value in single precision; AppError(err::Overflow) beyond it.
    float nextSingle();

private:
    std::streambuf& input_;
    std::string value_;
};

// Reads the mesh text into mesh, up to its last element record. A count or
// reference outside 16 bits (the format's own limit, whatever MeshData
// holds), a negative count (AppError(err::Subscript)) or a
// text that ends before the counts are satisfied raises the error; mesh then
// holds what was read so far, with each array sized to its count.
void ReadMesh(std::istream& input, MeshData& mesh);
void ReadMesh(std::string_view text, MeshData& mesh);

}
