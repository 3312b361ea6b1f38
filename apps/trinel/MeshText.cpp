/*
 * Turns pieces of text into checked values, and values into text. Numbers are parsed by
 * std::from_chars, which ignores the locale and accepts no leading plus, so a plus is cut first; a
 * parse counts when it stops exactly at the end of the text. Trimming and splitting return views,
 * so the caller's text has to outlive them.
 */
#include "apps/trinel/MeshText.h"

#include <charconv>
#include <cmath>

namespace trinel {

std::string GroupedNumber(std::int64_t value)
{
    std::string digits = std::to_string(value);
    const std::size_t first = digits[0] == '-' ? 1 : 0;
    // Works from the right, so places still to be visited do not shift: 1234567 becomes "1234
    // 567", then "1 234 567". first keeps a minus out of the digit count, so -123 stays whole.
    for (std::size_t at = digits.size(); at > first + 3;) {
        at -= 3;
        digits.insert(at, 1, ' ');
    }
    return digits;
}

std::optional<std::int64_t> IntegerValue(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> NumberValue(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    if (text.empty() || text[0] == '+')
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the D with 1.5 read; the copy "1.5e+02" then gives 150.
    if (ec == std::errc() && end != text.data() + text.size() && (*end == 'D' || *end == 'd')) {
        // 1.5D+02, as Fortran writes it
        std::string copy(text);
        copy[std::size_t(end - text.data())] = 'e';
        return NumberValue(copy);
    }
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The CR is left over from lines that end in CR LF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

const std::vector<std::string_view>& BlankFields(std::string_view line)
{
    // The next call on the same thread overwrites the fields, so use or copy them before it.
    static thread_local std::vector<std::string_view> fields;
    fields.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
            ++at;
        if (at > start)
            fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

}
