#pragma once
// Tokenising and fields.
//
// Token lists are a vector of texts plus a 16-bit count. The tokens stand at
// indices 0 to count - 1; as in the classic routine, the vector is regrown for each token
// stored so that its size is count + 1 (the last element stays empty).
// Callers go by the count. When no token is stored the vector is untouched.
#include <cstdint>
#include <string>
#include <vector>

// The first token of text, up to the first separator outside double quotes
// (a double quote toggles the inside-quotes state; quote characters stay).
// text keeps the rest after that separator, with its leading blanks removed
// when the separator was a blank. Without a separator the whole text is the
// token and text becomes empty. The separators are the characters of
// `separators`. An empty token is possible.
std::string CutToken(std::string& text, const std::string& separators);
std::string CutToken(const std::string& text, const std::string& separators);

// Appends every non-empty token of text (same separator and quote rule as
// CutToken) to tokens, incrementing count for each; returns the count.
std::int16_t SplitTokens(const std::string& text, const std::string& separators,
                         std::int16_t& count, std::vector<std::string>& tokens);

// The next field of a blank-, comma- or tab-separated line; a single blank
// " " (the end marker) when none is left. "a, b", "a ,b": a, b, " ";
// "a,,b": a, "", b, " "; "a,": a, "", " ". Between calls the text may hold
// a single NUL character, the marker of one last empty field.
std::string GetToken(std::string& text);
std::string GetToken(const std::string& text);

// The n-th field (from 1) of text split by delimiter. An empty delimiter
// becomes "," (also in the caller's variable). A text without the delimiter
// that is not empty is the result whatever n is; an empty text, n below 1 or
// n beyond the last field give an empty text. A delimiter of several
// characters is skipped whole.
std::string GetField(const std::string& text, std::int16_t n, std::string& delimiter);
std::string GetField(const std::string& text, std::int16_t n, const std::string& delimiter);
