#pragma once
// Trimming. A blank is the space character (code 32) only; tabs
// are never trimmed. Each routine changes its text in place and returns the
// new text; the overloads for a constant or temporary text only return it.
#include <string>

std::string TrimLeftSpaces(std::string& text);
std::string TrimRightSpaces(std::string& text);
std::string TrimSpaces(std::string& text);   // TrimLeftSpaces, then TrimRightSpaces

std::string TrimLeftSpaces(const std::string& text);
std::string TrimRightSpaces(const std::string& text);
std::string TrimSpaces(const std::string& text);
