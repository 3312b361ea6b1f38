#pragma once
// Numbers as the settings file and the captions write and read them: always
// "." as the decimal separator, whatever the locale.
#include <cstdint>
#include <string>
#include <string_view>

// Shortest text that reads back as the same single-precision value: 1, 0.5,
// 56.7, 215.9, -2; an exponent only for very large or small values (1E+10).
std::string SingleText(float value);
std::string DoubleText(double value);

// A decimal number with optional sign, fraction and exponent, blanks around it
// allowed. Anything else (the empty text too) raises a conversion error (13);
// a number beyond the type raises an overflow error (6), while one too small
// for it reads as 0.
double ParseNumber(std::string_view text);
// The same, rounded once from the text to the nearest single.
float ParseSingle(std::string_view text);
// The same, rounded from the decimal text itself to the nearest integer,
// halves to the even one: "3.49999999999999999999" gives 3, though the
// nearest double is 3.5.
std::int32_t ParseLong(std::string_view text);
std::int16_t ParseInteger(std::string_view text);

// Conversions to integers round halves to the even neighbour and raise an
// overflow error (6) outside the target range.
std::int32_t ToLong(double value);
std::int16_t ToInteger(double value);
// Rounded to single, then an overflow error (6) when beyond its range.
float ToSingle(double value);

// The leading-integer rule: blanks skipped, an optional sign, then digits;
// reading stops at the first other character ("215.9" gives 215). No digits
// give 0; values beyond 32 bits are cut to the range.
std::int32_t LeadingInteger(std::string_view text);
