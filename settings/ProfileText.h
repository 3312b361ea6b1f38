#pragma once
// The rules of the classic initialisation-file form, on a file's bytes held
// in memory (no file is touched here):
//
//   ; a comment
//   [Section]
//   Key=Value
//
// Lines end at CR LF, LF or a lone CR; a UTF-8 byte-order mark at the start
// is skipped. "[name]" opens a section; "key=value" holds a value; any other
// line (a comment, a blank line, junk) is ignored when reading and kept byte
// for byte when editing. Names and values are trimmed of blanks (spaces and
// tabs); names match without regard to ASCII case; the first matching
// section and, in it, the first matching key win.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The value of key in section, with one pair of enclosing quotes (double or
// single) taken off; nullopt when the section or the key is missing.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// A text parsed once for many reads: every value as FindProfileValue finds
// it, looked up by name. The text is walked once for its section headers;
// a section's keys are gathered the first time one of them is asked for.
// Each name costs a small fixed record (offsets into the text, sorted by a
// hash of the lowered name and the name), so the index takes a small
// multiple of the text's size and time near its length, whatever the text
// holds. It keeps views into the text, which must outlive it unchanged;
// text beyond 4 GiB is not indexed.
class ProfileIndex {
public:
    explicit ProfileIndex(std::string_view text);
    // Not safe against a call of the same index on another thread.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    // The first of each name, by hash and name, with the offset of its line
    // (a section's header or a key's line).
    struct Name {
        std::uint32_t hash, begin, length, line;
    };
    using NameTable = std::vector<Name>;

private:
    std::string_view text_;
    NameTable sections_;
    // The keys of the sections asked for, by their place in sections_.
    mutable std::unordered_map<std::size_t, NameTable> keys_;
};

// The text with key in section set to value: in place when the key exists,
// else as a new key after the section's last key, else as a new section at
// the end. New lines take the line end of the line they follow (the file's
// first line end at its end). Nullopt when the names or the value cannot be
// stored so that they read back as themselves: an empty name, a line break
// or NUL anywhere, "]" or "=" in a name, blanks at a name's ends, a key that
// begins with ";" or "[".
std::optional<std::string> EditProfileText(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value);

// True when the value can be stored to read back as itself: no line break
// and no NUL.
bool StorableProfileValue(std::string_view value);

// Section names, and the key names of a section, in file order; a name that
// repeats (without regard to case) is listed once, as it first appears. The
// list stops before the first name that would take it beyond maxChars, each
// name counted with a terminator and the list with one more.
constexpr std::size_t NoNameLimit = std::numeric_limits<std::size_t>::max();
std::vector<std::string> ListProfileSections(std::string_view text, std::size_t maxChars = NoNameLimit);
std::vector<std::string> ListProfileKeys(std::string_view text, std::string_view section,
                                         std::size_t maxChars = NoNameLimit);
