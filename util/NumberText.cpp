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

std::string SingleText(float value)
{
    if (value == 0.0f)
        return "0";
    char buffer[64];
    const float magnitude = std::fabs(value);
    const auto format = (magnitude >= 1e10f || magnitude < 1e-5f) ? std::chars_format::scientific
                                                                   : std::chars_format::fixed;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    std::string text(buffer, result.ptr);
    // A single carries about seven significant digits: a value such as
    // 13 x 25.4 that reads back only with more is written with seven, so it
    // shows as 330.2 rather than 330.19998.
    int digits = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'e')
            break;
        if (c >= '1' && c <= '9')
            leading = false;
        if (c >= '0' && c <= '9' && !leading)
            ++digits;
    }
    if (format == std::chars_format::fixed) {
        // Trailing zeros of an integer part count for nothing.
        const auto point = text.find('.');
        if (point == std::string::npos) {
            std::size_t end = text.size();
            while (end > 0 && text[end - 1] == '0') {
                --end;
                --digits;
            }
        }
    }
    if (digits > 7) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
        text.assign(buffer, result.ptr);
    }
    return classicExponent(text);
}

std::string DoubleText(double value)
{
    if (value == 0.0)
        return "0";
    char buffer[64];
    const double magnitude = std::fabs(value);
    const auto format = (magnitude >= 1e15 || magnitude < 1e-5) ? std::chars_format::scientific
                                                                 : std::chars_format::fixed;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return classicExponent(std::string(buffer, result.ptr));
}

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
