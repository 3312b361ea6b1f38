#pragma once
// Text files of the classic initialisation-file form:
//
//   ; a comment
//   [Section]
//   Key=Value
//
// "[name]" opens a section; "key=value" holds a value; any other line (a
// comment, a blank line, junk) is ignored when reading and kept byte for byte
// when writing. Section and key names match without regard to ASCII case; the
// first matching section and, in it, the first matching key win.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The value of key in section, blanks around it trimmed and one pair of
// enclosing double quotes taken off; nullopt when the file, the section or
// the key is missing, or the file cannot be read.
std::optional<std::string> ReadProfileValue(const std::filesystem::path& file,
                                            std::string_view section, std::string_view key);

// Sets key in section to value: in place when the key exists, else as a new
// key at the end of its section, else as a new section at the end of the
// file; the file and its folder are created as needed. The file is replaced
// atomically, so it is either the old or the new one after a crash. Returns
// false, leaving the file as it was, when the file exists but cannot be read,
// when it cannot be replaced, or when a name or the value cannot be stored in
// this form (a line break; "]" or "=" in a name; an empty name).
bool WriteProfileValue(const std::filesystem::path& file, std::string_view section,
                       std::string_view key, std::string_view value);

// Section names, and the key names of a section, in file order; a name that
// repeats (without regard to case) is listed once, as it first appears.
std::vector<std::string> ProfileSectionNames(const std::filesystem::path& file);
std::vector<std::string> ProfileKeyNames(const std::filesystem::path& file,
                                         std::string_view section);
