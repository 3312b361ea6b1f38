#pragma once
// Numbers and values in the texts of mesh files and of the messages about them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trinel {

// The value with its bytes in the other order.
inline std::uint16_t ByteSwapped(std::uint16_t v) { return __builtin_bswap16(v); }
inline std::uint32_t ByteSwapped(std::uint32_t v) { return __builtin_bswap32(v); }
inline std::uint64_t ByteSwapped(std::uint64_t v) { return __builtin_bswap64(v); }
inline std::int32_t ByteSwapped(std::int32_t v) { return std::int32_t(__builtin_bswap32(std::uint32_t(v))); }

// A number with its thousands set apart by blanks: "9 120", "1 000 000".
std::string GroupedNumber(std::int64_t value);
inline std::string GroupedNumber(std::uint64_t value) { return GroupedNumber(std::int64_t(value)); }
inline std::string GroupedNumber(int value) { return GroupedNumber(std::int64_t(value)); }

// The whole text as a decimal integer (an optional sign, digits); nothing
// for anything else or beyond 64 bits.
std::optional<std::int64_t> IntegerValue(std::string_view text);
// The whole text as a decimal number (sign, fraction, exponent, also with
// Fortran's "D" exponent); nothing for anything else, an infinity or a NaN.
std::optional<double> NumberValue(std::string_view text);

// The values of one line, split at blanks, tabs and a CR. The vector is
// reused from call to call on the thread: a read makes no allocation a line.
const std::vector<std::string_view>& BlankFields(std::string_view line);

// Blanks and tabs cut from both ends.
std::string_view Trimmed(std::string_view text);
// ASCII letters in upper case.
std::string UpperCase(std::string_view text);

}
