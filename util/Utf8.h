#pragma once
// UTF-8 stepping for the text routines: the length of the character that
// starts at a byte, and its code point. A byte that does not start a valid
// sequence counts as a character of one byte (its own value).
#include <cstddef>
#include <string_view>

namespace utf8 {

// Length in bytes of the character at text[i] (1 for an invalid sequence).
inline std::size_t CharLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (i + length > text.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

// The code point of the character at text[i] of the given length.
inline char32_t CodePoint(std::string_view text, std::size_t i, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (length == 1)
        return lead;
    char32_t cp = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return cp;
}

// True when the character text[i, i + length) is one of the characters of set.
inline bool IsOneOf(std::string_view text, std::size_t i, std::size_t length, std::string_view set)
{
    const std::string_view ch = text.substr(i, length);
    for (std::size_t k = 0; k < set.size();) {
        const std::size_t n = CharLength(set, k);
        if (set.substr(k, n) == ch)
            return true;
        k += n;
    }
    return false;
}

}
