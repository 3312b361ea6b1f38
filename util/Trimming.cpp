/*
 * Strips spaces from the ends of a string, with the in-place overloads doing the work and the
 * constant ones running them on a local copy.
 */
#include "util/Trimming.h"

std::string TrimLeftSpaces(std::string& text)
{
    // When there is nothing but spaces, the search gives npos and erase clears the whole text.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string TrimRightSpaces(std::string& text)
{
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

std::string TrimSpaces(std::string& text)
{
    TrimLeftSpaces(text);
    return TrimRightSpaces(text);
}

std::string TrimLeftSpaces(const std::string& text)
{
    std::string copy = text;
    // copy is a non-const lvalue, so this picks the in-place overload rather than calling itself.
    return TrimLeftSpaces(copy);
}

std::string TrimRightSpaces(const std::string& text)
{
    std::string copy = text;
    return TrimRightSpaces(copy);
}

std::string TrimSpaces(const std::string& text)
{
    std::string copy = text;
    return TrimSpaces(copy);
}
