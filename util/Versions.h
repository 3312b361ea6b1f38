#pragma once
// Version numbers: the single source of the host version, also for
// program start.
#include <cstdint>
#include <optional>
#include <string>

// The host version packed as Windows' GetVersion packs it: the major number in
// the lowest byte, the minor number in the next byte, and the high word the
// build number (top bit clear, as on the NT family). On Linux the numbers come
// from the kernel release of uname(): "6.1.0-18-amd64" gives major 6, minor 1,
// build 0. Each number is cut to its field (major and minor 0..255, build
// 0..32767).
std::uint32_t GetVersion();

// Overrides GetVersion for tests; std::nullopt returns to the kernel's value.
void SetVersionForTesting(std::optional<std::uint32_t> version);

// (v and 255) + ((v and 65280) / 256) / 100 with exactly two decimals and "."
// as the separator: 4.00, 4.10, 5.01, 6.01.
std::string WindowsVersion();

// h = GetVersion() / 65536 as a signed 32-bit value; (h / 256) + (h mod 256) /
// 100, formatted like WindowsVersion (negative when the top bit is set).
std::string HighWordVersion();
