#include "util/NumberText.h"

#include "util/AppError.h"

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

double ParseNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        throw AppError(err::TypeMismatch, "not a number");
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                     std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        throw AppError(err::Overflow, "number out of range");
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw AppError(err::TypeMismatch, "not a number");
    return value;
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
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw AppError(err::Overflow, "overflow");
    return static_cast<float>(value);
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
