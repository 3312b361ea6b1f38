/*
 * Cuts text into pieces in three ways. CutToken and SplitTokens share findSeparator, which
 * respects double quotes; GetToken has fixed separators and GetField a delimiter string, and both
 * treat quotes as plain characters. CutToken and GetToken shorten the caller's text, so repeated
 * calls walk through it, while their const overloads work on a copy.
 */
#include "util/Tokens.h"

#include "util/AppError.h"
#include "util/Trimming.h"
#include "util/Utf8.h"

#include <limits>

namespace {

struct Separator {
    std::size_t position = std::string::npos;   // npos when there is none
    std::size_t length = 0;                      // bytes of the separator character
    bool blank = false;
};

// The first separator of text outside double quotes.
Separator findSeparator(const std::string& text, const std::string& separators)
{
    bool inside = false;
    for (std::size_t i = 0; i < text.size();) {
        // Steps by whole characters, so a multi-byte separator is matched and later removed as
        // one.
        const std::size_t n = utf8::CharLength(text, i);
        // Tested before the separators, so a double quote never separates, even when listed as
        // one. An unclosed quote hides all separators after it.
        if (text[i] == '"')
            inside = !inside;
        else if (!inside && utf8::IsOneOf(text, i, n, separators))
            return {i, n, text[i] == ' '};
        i += n;
    }
    return {};
}

void storeToken(const std::string& token, std::int16_t& count, std::vector<std::string>& tokens)
{
    // Checked before anything changes: at 32767 the count and the stored tokens stay as they are.
    if (count == std::numeric_limits<std::int16_t>::max())
        throw AppError(err::Overflow, "too many tokens");
    ++count;
    // With count now 2 the size becomes 3 and the token goes to index 1; elements beyond that size
    // are dropped. The count must not be negative on entry.
    tokens.resize(static_cast<std::size_t>(count) + 1);
    tokens[static_cast<std::size_t>(count) - 1] = token;
}

bool isFieldSeparator(char c) { return c == ',' || c == '\t'; }

}

std::string CutToken(std::string& text, const std::string& separators)
{
    const Separator sep = findSeparator(text, separators);
    if (sep.position == std::string::npos) {
        std::string token;
        token.swap(text);
        return token;
    }
    std::string token = text.substr(0, sep.position);
    text.erase(0, sep.position + sep.length);
    // Only a blank swallows the blanks after it: cutting "a, b" at the comma leaves " b".
    if (sep.blank)
        TrimLeftSpaces(text);
    return token;
}

std::string CutToken(const std::string& text, const std::string& separators)
{
    std::string copy = text;
    return CutToken(copy, separators);
}

std::int16_t SplitTokens(const std::string& text, const std::string& separators,
                         std::int16_t& count, std::vector<std::string>& tokens)
{
    // The classic recursion (the text before the first separator, then the rest)
    // as a loop: the piece before a separator holds none itself.
    std::string rest = text;
    for (;;) {
        const Separator sep = findSeparator(rest, separators);
        if (sep.position == std::string::npos) {
            if (!rest.empty())
                storeToken(rest, count, tokens);
            return count;
        }
        // Position 0 means an empty piece, which is skipped: "a,,b" stores just a and b.
        if (sep.position > 0)
            storeToken(rest.substr(0, sep.position), count, tokens);
        rest.erase(0, sep.position + sep.length);
        if (sep.blank)
            TrimLeftSpaces(rest);
    }
}

std::string GetToken(std::string& text)
{
    TrimSpaces(text);
    if (text.empty())
        return " ";
    // The marker left by the previous call gives one empty field; clearing it makes the next call
    // return the end marker.
    if (text.size() == 1 && text[0] == '\0') {
        text.clear();
        return {};
    }
    std::string token;
    bool found = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            token = text.substr(0, i);
            text.erase(0, i + 1);
            TrimSpaces(text);
            // A blank and one following comma or tab count as a single separator. A second one
            // still makes an empty field: "a ,,b" gives a, "", b.
            if (!text.empty() && isFieldSeparator(text[0])) {
                text.erase(0, 1);
                TrimSpaces(text);
            }
            found = true;
            break;
        }
        if (isFieldSeparator(text[i])) {
            token = text.substr(0, i);
            text.erase(0, i + 1);
            TrimSpaces(text);
            found = true;
            break;
        }
    }
    if (!found) {
        token.swap(text);
        text.clear();
        return token;
    }
    // The line ended with a separator, so an empty field is still due; an empty text would read as
    // the end instead.
    if (text.empty())
        text.assign(1, '\0');
    return token;
}

std::string GetToken(const std::string& text)
{
    // The caller's text does not advance, so a loop waiting for " " needs the other overload.
    std::string copy = text;
    return GetToken(copy);
}

std::string GetField(const std::string& text, std::int16_t n, std::string& delimiter)
{
    // An empty delimiter would be found at start each time without moving it on.
    if (delimiter.empty())
        delimiter = ",";
    if (!text.empty() && text.find(delimiter) == std::string::npos)
        return text;
    std::size_t start = 0;
    for (int k = 1;; ++k) {
        const std::size_t pos = text.find(delimiter, start);
        // For "a,b" and n = 2 the first pass sets start to 2 and the second finds no comma, giving
        // "b"; n = 3 ends here with an empty text.
        if (pos == std::string::npos)
            return k == n ? text.substr(start) : std::string();
        if (k == n)
            return text.substr(start, pos - start);
        start = pos + delimiter.size();
    }
}

std::string GetField(const std::string& text, std::int16_t n, const std::string& delimiter)
{
    std::string copy = delimiter;
    return GetField(text, n, copy);
}
