#include "util/NumberText.h"

#include "util/AppError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// std::to_chars gives "1e+10"; the classic form is "1E+10".
std::string classicExponent(std::string text)
{
    for (auto& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

double roundHalfEven(double value)
{
    return std::nearbyint(value);   // the default rounding mode is to nearest, ties to even
}

}

// The shortest text that reads back as the value: plain digits, or the
// exponent form for values at or beyond bigLimit and below 1e-5.
namespace {

template <typename T>
std::string shortestText(T value, T bigLimit)
{
    if (value == T(0))
        return "0";
    char buffer[64];
    const T magnitude = std::fabs(value);
    const auto format = (magnitude >= bigLimit || magnitude < T(1e-5)) ? std::chars_format::scientific
                                                                        : std::chars_format::fixed;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return classicExponent(std::string(buffer, result.ptr));
}

// The significant digits of the value's shortest form.
int significantDigits(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = buffer; c != result.ptr && *c != 'e'; ++c)
        digits += *c >= '0' && *c <= '9';
    return digits;
}

}

std::string SingleText(float value)
{
    // A single carries about seven significant digits: a value such as
    // 13 x 25.4 that reads back only with more is written with seven, so it
    // shows as 330.2 rather than 330.19998.
    if (significantDigits(value) > 7) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
        return classicExponent(std::string(buffer, result.ptr));
    }
    return shortestText(value, 1e10f);
}

std::string DoubleText(double value) { return shortestText(value, 1e15); }

namespace {

// A number's text taken apart: sign, the digits before and after the point,
// and the exponent.
struct DecimalText {
    std::string_view number;   // the text from its sign on, without a "+"
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    long long exponent = 0;    // held within +-ExponentLimit
};

// Far beyond any type's range, so that a held exponent gives the same result.
constexpr long long ExponentLimit = 1'000'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view digitsAt(std::string_view text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return text.substr(start, at - start);
}

// [blanks] [+|-] digits [. [digits]] | . digits, then [e|E [+|-] digits], [blanks];
// anything else is a conversion error.
DecimalText scanDecimal(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    DecimalText d;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        d.negative = text[at] == '-';
        ++at;
    }
    d.number = text.substr(d.negative ? 0 : at);
    d.whole = digitsAt(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        d.fraction = digitsAt(text, at);
    }
    if (d.whole.empty() && d.fraction.empty())
        throw AppError(err::TypeMismatch, "not a number");
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        const std::string_view digits = digitsAt(text, at);
        if (digits.empty())
            throw AppError(err::TypeMismatch, "not a number");
        for (const char c : digits)
            d.exponent = std::min(d.exponent * 10 + (c - '0'), ExponentLimit);
        if (negativeExponent)
            d.exponent = -d.exponent;
    }
    if (at != text.size())
        throw AppError(err::TypeMismatch, "not a number");
    return d;
}

// The power of ten of the first significant digit: 2 for 123, -3 for 0.00123.
// Only asked of a number that is not 0.
long long leadingPower(const DecimalText& d)
{
    const std::size_t first = d.whole.find_first_not_of('0');
    if (first != std::string_view::npos)
        return static_cast<long long>(d.whole.size() - first) - 1 + d.exponent;
    const std::size_t inFraction = d.fraction.find_first_not_of('0');
    return -static_cast<long long>(inFraction) - 1 + d.exponent;
}

// The conversion by std::from_chars, correctly rounded to T. Out of range
// means overflow when the number is large and underflow, read as 0, when it
// is small.
template <typename T>
T toFloating(std::string_view text)
{
    const DecimalText d = scanDecimal(text);
    T value = 0;
    const auto [end, ec] = std::from_chars(d.number.data(), d.number.data() + d.number.size(), value,
                                           std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (leadingPower(d) < 0)
            return T(0);
        throw AppError(err::Overflow, "number out of range");
    }
    if (ec != std::errc() || end != d.number.data() + d.number.size() || !std::isfinite(value))
        throw AppError(err::TypeMismatch, "not a number");
    return value;
}

// The nearest integer to the decimal text, halves to the even one, worked
// out on the digits; an overflow error beyond [low, high].
std::int64_t toWhole(std::string_view text, std::int64_t low, std::int64_t high)
{
    const DecimalText d = scanDecimal(text);
    std::string digits(d.whole);
    digits += d.fraction;
    // The point stands after `point` digits; strip the leading zeros.
    long long point = static_cast<long long>(d.whole.size()) + d.exponent;
    const std::size_t zeros = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, zeros);
    point -= static_cast<long long>(zeros);
    if (digits.empty())
        return 0;
    if (point > 19)
        throw AppError(err::Overflow, "overflow");
    std::uint64_t magnitude = 0;
    for (long long i = 0; i < point; ++i)
        magnitude = magnitude * 10 + (i < static_cast<long long>(digits.size()) ? digits[i] - '0' : 0);
    // Round on the first dropped digit and whether any other follows it.
    if (point >= 0 && point < static_cast<long long>(digits.size())) {
        const char first = digits[point];
        const bool more = digits.find_first_not_of('0', point + 1) != std::string::npos;
        if (first > '5' || (first == '5' && (more || magnitude % 2 == 1)))
            ++magnitude;
    }
    if (magnitude > static_cast<std::uint64_t>(high) + (d.negative ? 1 : 0))
        throw AppError(err::Overflow, "overflow");
    const std::int64_t value = d.negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < low || value > high)
        throw AppError(err::Overflow, "overflow");
    return value;
}

}

double ParseNumber(std::string_view text) { return toFloating<double>(text); }

float ParseSingle(std::string_view text) { return toFloating<float>(text); }

std::int32_t ParseLong(std::string_view text)
{
    return static_cast<std::int32_t>(
        toWhole(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int16_t ParseInteger(std::string_view text)
{
    return static_cast<std::int16_t>(
        toWhole(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::int32_t ToLong(double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min()
          && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw AppError(err::Overflow, "overflow");
    return static_cast<std::int32_t>(rounded);
}

std::int16_t ToInteger(double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min()
          && rounded <= std::numeric_limits<std::int16_t>::max()))
        throw AppError(err::Overflow, "overflow");
    return static_cast<std::int16_t>(rounded);
}

float ToSingle(double value)
{
    // A double just beyond the largest single may still round to it.
    const float rounded = std::isfinite(value) && std::fabs(value) < 2 * double(std::numeric_limits<float>::max())
        ? static_cast<float>(value)
        : std::numeric_limits<float>::infinity();
    if (!std::isfinite(rounded))
        throw AppError(err::Overflow, "overflow");
    return rounded;
}

std::int32_t LeadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{1} << 31)
            value = std::int64_t{1} << 31;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        value = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}
