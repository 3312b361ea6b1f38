/*
 * Turns host facts into display strings and a bounded percentage, through functions that keep no
 * state and can be called in any order.
 */
#include "dialogs/AboutTexts.h"

#include "platform/HostFacts.h"

#include <algorithm>
#include <cmath>

std::string SystemVersionLine(const platform::OsRelease& os, const platform::KernelInfo& kernel)
{
    return os.name + " Version " + os.versionId + " (Build " + kernel.release + ": " + kernel.version + ")";
}

std::string ResolutionText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height) + " dots";
}

std::string ColorsText(int planes, int bitsPerPixel)
{
    std::string kind;
    // Planes multiply the depth: 4 planes of 1 bit make 4 bits, hence "16 Colors". The bound of 63
    // below keeps the shift inside 64 bits.
    const int bits = planes * bitsPerPixel;
    if (bitsPerPixel == 15 || bitsPerPixel == 16)
        kind = "High Color";
    else if (bitsPerPixel == 24 || bitsPerPixel == 32)
        kind = "True Color";
    else if (bits >= 0 && bits < 63)
        kind = std::to_string(std::uint64_t(1) << bits) + " Colors";
    else
        kind = "Colors";
    return kind + " (" + std::to_string(planes) + "plane/" + std::to_string(bitsPerPixel) + "bit)";
}

std::string KilobytesText(std::uint64_t bytes)
{
    // Rounding by the remainder cannot overflow, as adding 512 to the byte count could: 1536 bytes
    // give 2.
    const std::uint64_t kb = bytes / 1024 + (bytes % 1024 >= 512 ? 1 : 0);
    std::string digits = kb == 0 ? "" : std::to_string(kb);
    // Commas go in from the right, so the positions still to come stay valid: "1234567" becomes
    // "1234,567", then "1,234,567".
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(std::size_t(at), ",");
    return digits + " KB";
}

int SharePercent(std::uint64_t available, std::uint64_t total)
{
    if (total == 0)
        return 0;
    const double share = std::round(double(available) / double(total) * 100);
    // More available than total still gives 100.
    return static_cast<int>(std::clamp(share, 0.0, 100.0));
}
