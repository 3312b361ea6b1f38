#pragma once
// Settings files on disk: reading one whole, replacing one atomically, and
// clearing away what an interrupted replacement left. The form's rules are
// in ProfileText.h.
#include "settings/ProfileText.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A settings file larger than this reads as unreadable (every key missing)
// and is not rewritten: the form holds a few hundred keys.
constexpr std::size_t MaxProfileBytes = 64u << 20;

// The file's bytes; nullopt when it is missing, is no regular file, is larger
// than MaxProfileBytes or cannot be read. Never blocks on a FIFO.
std::optional<std::string> ReadProfileText(const std::filesystem::path& file);

// The value of key in section (ProfileText.h); nullopt when the file cannot
// be read or the section or the key is missing.
std::optional<std::string> ReadProfileValue(const std::filesystem::path& file,
                                            std::string_view section, std::string_view key);

// Sets key in section to value (EditProfileText); the file and its folder are
// created as needed. The file is replaced atomically, so it is either the old
// or the new one after a crash, and its mode stays; a link is written
// through. Returns false, leaving the file as it was, when the names or the
// value cannot be stored, when the file exists but cannot be read, when it is
// write-protected (no write permission for the user, or none at all), when
// it cannot be replaced, or when another writer holds the writers' lock
// (flock on ".<name>.lock" beside the file) for more than two seconds; that
// last is also said on the standard error stream. Every read-modify-write
// holds that lock, so writers in several processes lose no update, and
// takes it in turn with the others (".<name>.queue.lock").
bool WriteProfileValue(const std::filesystem::path& file, std::string_view section,
                       std::string_view key, std::string_view value);

// Several values at once (each as WriteProfileValue sets it, in order), in
// one replacement of the file: all of them are written or none.
struct ProfileEdit {
    std::string_view section, key, value;
};
bool WriteProfileValues(const std::filesystem::path& file, std::span<const ProfileEdit> edits);

// Section names, and the key names of a section (ListProfileSections and
// ListProfileKeys); empty when the file cannot be read.
std::vector<std::string> ProfileSectionNames(const std::filesystem::path& file,
                                             std::size_t maxChars = NoNameLimit);
std::vector<std::string> ProfileKeyNames(const std::filesystem::path& file, std::string_view section,
                                         std::size_t maxChars = NoNameLimit);

// Reads keep the parsed file and reuse it while the file on disk is the one
// parsed (the same file, size and times of change) and after the engine's
// own writes; every read still sees what another program changed. These
// count, since the program started, the files read from disk and the texts
// parsed for reading, for the benchmark and the tests.
struct ProfileEngineCounts {
    std::uint64_t reads = 0;
    std::uint64_t parses = 0;
};
ProfileEngineCounts ProfileCounts();

// Removes the temporary files that replacements of this file left behind
// when the writer was killed (".<name>.XXXXXX" beside it, regular files of
// the user's), holding the writers' lock, so that no live writer's file goes.
void RemoveProfileLeftovers(const std::filesystem::path& file);
