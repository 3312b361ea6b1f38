/*
 * Estimates how many lines a text fills by walking its UTF-8 characters and adding up column
 * widths of 1 or 2. Widths come from two range tables, searched by bisection. The other overloads
 * convert their argument to std::string and share the same loop, and no state is kept between
 * calls.
 */
#include "util/widgets/TextLines.h"

#include "util/Utf8.h"

#include <algorithm>
#include <iterator>

namespace {

struct Range {
    char32_t first, last;
};

// East Asian Wide and Fullwidth, the main ranges.
constexpr Range WideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x2E80, 0x303E},
    {0x3040, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// East Asian Ambiguous characters that CP932 holds as double-byte characters
// (sorted; some blocks are taken whole).
constexpr Range AmbiguousDoubleByte[] = {
    {0x00A7, 0x00A8}, {0x00B0, 0x00B1}, {0x00B4, 0x00B4}, {0x00B6, 0x00B6},
    {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x0391, 0x03A9}, {0x03B1, 0x03C9},
    {0x0401, 0x0401}, {0x0410, 0x044F}, {0x0451, 0x0451}, {0x2010, 0x2016},
    {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2020, 0x2021}, {0x2025, 0x2026},
    {0x2030, 0x2030}, {0x2032, 0x2033}, {0x203B, 0x203B}, {0x2103, 0x2103},
    {0x2116, 0x2116}, {0x2121, 0x2121}, {0x212B, 0x212B}, {0x2160, 0x216B},
    {0x2170, 0x217B}, {0x2190, 0x2199}, {0x21D2, 0x21D2}, {0x21D4, 0x21D4},
    {0x2200, 0x22FF}, {0x2312, 0x2312}, {0x2460, 0x24FF}, {0x2500, 0x257F},
    {0x25A0, 0x25FF}, {0x2605, 0x2606}, {0x2640, 0x2640}, {0x2642, 0x2642},
    {0x2660, 0x266F},
};

template <std::size_t N>
bool inRanges(const Range (&ranges)[N], char32_t cp)
{
    // Finds the first range starting after cp; only the one before it can hold cp, so the table
    // must stay sorted and free of overlaps. For 0x00A9 in the ambiguous table that is 0x00A7 to
    // 0x00A8, which ends too early, so the result is false.
    const auto it = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                                     [](char32_t value, const Range& r) { return value < r.first; });
    return it != std::begin(ranges) && cp <= std::prev(it)->last;
}

}

int CharacterColumns(char32_t codePoint)
{
    // 0x00A7 is the lowest start in either table, so ASCII skips both searches. A range added
    // below it would need this bound lowered.
    if (codePoint < 0x00A7)
        return 1;
    return (inRanges(WideRanges, codePoint) || inRanges(AmbiguousDoubleByte, codePoint)) ? 2 : 1;
}

int CountTextLines(const std::string& text, std::int16_t width)
{
    if (text.empty())
        return 0;
    const int columns = 2 * int(width);
    int lines = 1;
    int used = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8::CharLength(text, i);
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            ++lines;
            used = 0;
            i += n;
            // Without this skip a CR LF pair would count as two line ends.
            if (c == '\r' && i < text.size() && text[i] == '\n')
                ++i;
            continue;
        }
        const int w = CharacterColumns(utf8::CodePoint(text, i, n));
        // With width 2 there are 4 columns: after "abc" a wide character would need 3 + 2 = 5, so
        // it opens the next line with used at 2. A line that is exactly full wraps only when
        // another character follows, so a line end there adds one line, not two. The test used > 0
        // keeps a character wider than the whole line from leaving an empty line before it.
        if (used > 0 && used + w > columns) {
            ++lines;
            used = 0;
        }
        used += w;
        i += n;
    }
    return lines;
}

int CountTextLines(const QString& text, std::int16_t width)
{
    return CountTextLines(text.toStdString(), width);
}

int CountTextLines(const char* text, std::int16_t width)
{
    // A null pointer counts as empty text and gives 0.
    return CountTextLines(std::string(text ? text : ""), width);
}
