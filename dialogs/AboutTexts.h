#pragma once
// The texts of the About box, from the facts behind them.
#include <cstdint>
#include <string>

namespace platform { struct KernelInfo; struct OsRelease; }

// "Debian GNU/Linux Version 12 (Build 6.1.0-18-amd64: #1 SMP ... )": the
// system's name and version, the kernel's release as the build, its version
// text after the colon.
std::string SystemVersionLine(const platform::OsRelease& os, const platform::KernelInfo& kernel);

// "1920 x 1080 dots"
std::string ResolutionText(int width, int height);

// "High Color" for 15 or 16 bits, "True Color" for 24 or 32, else the
// number of colours; then " (1plane/16bit)".
std::string ColorsText(int planes, int bitsPerPixel);

// The amount in KB with digit grouping, rounded ("#,###"): nothing for 0.
std::string KilobytesText(std::uint64_t bytes);

// available / total as a whole percentage from 0 to 100; 0 for a total of 0.
int SharePercent(std::uint64_t available, std::uint64_t total);
