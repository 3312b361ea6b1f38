#pragma once
// Paths, with "/" as the separator where the classic rule has "\".
#include <string>

// directory + name when the directory ends with "/", else directory + "/" +
// name (an empty directory gives "/" + name).
std::string JoinPath(const std::string& directory, const std::string& name);

// The text after the last "/"; the whole text when there is none; empty when
// the path ends with "/".
std::string FileNameOfPath(const std::string& path);

// The text before the last "/" ("/a/b.txt" gives "/a"). The root keeps its
// slash where the classic rule keeps a drive's backslash: "/b.txt" gives "/", and so
// does a path whose slash follows a ":" ("C:/b.txt" gives "C:/"). A path
// without "/" has no directory: the result is empty.
std::string DirectoryOfPath(const std::string& path);
