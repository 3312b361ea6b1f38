#pragma once
// Counting the display lines of a text.
#include <QString>

#include <cstdint>
#include <string>

// The number of lines the text takes in a box that is `width` full-width
// characters wide, that is 2 x width columns:
// - an empty text gives 0, any other text at least 1;
// - a CR ends a line and a LF right after it is skipped; a lone LF ends a
//   line too (a text that ends with a line end so has an empty last line);
// - a character that needs a further column than the line has starts a new
//   line (a character is always placed on an empty line, so a width of 0 or
//   less gives one line per character);
// - a character takes 2 columns when it is East Asian Wide or Fullwidth, or
//   an East Asian Ambiguous character that the Japanese code page (CP932)
//   holds as a double-byte character (Greek, Cyrillic, box drawing, "●" and
//   the other geometric shapes, arrows, math and general punctuation symbols
//   such as "…" and "※"), as in the Japanese setting of the template;
//   every other character takes 1 (halfwidth katakana too). Combining marks
//   are not treated specially. The text is UTF-8 (the QString form UTF-16).
int CountTextLines(const std::string& text, std::int16_t width);
int CountTextLines(const QString& text, std::int16_t width);
int CountTextLines(const char* text, std::int16_t width);

// The columns a character takes by the rule above: 1 or 2.
int CharacterColumns(char32_t codePoint);
