/*
 * Packs the host's version into 32 bits and formats either half of it as text with two decimals.
 * GetVersion prefers the stored override and otherwise asks the kernel again on each call. Both
 * text routines read through GetVersion, so an override changes them too.
 */
#include "util/Versions.h"

#include <cstdlib>
#include <sys/utsname.h>

namespace {

std::optional<std::uint32_t>& versionOverride()
{
    static std::optional<std::uint32_t> value;
    return value;
}

// Reads a decimal number at text[i], moving i past it; 0 when there is none.
unsigned long readNumber(const char* text, std::size_t& i)
{
    unsigned long value = 0;
    while (text[i] >= '0' && text[i] <= '9') {
        // From 1000000 on, further digits are passed over but not added, so the value stays under
        // 10000000 and i still ends on the first non-digit.
        if (value < 1000000)
            value = value * 10 + static_cast<unsigned long>(text[i] - '0');
        ++i;
    }
    return value;
}

std::uint32_t kernelVersion()
{
    struct utsname name {};
    if (::uname(&name) != 0)
        return 0;
    const char* release = name.release;
    std::size_t i = 0;
    const unsigned long major = readNumber(release, i);
    unsigned long minor = 0;
    unsigned long build = 0;
    if (release[i] == '.') {
        ++i;
        minor = readNumber(release, i);
        if (release[i] == '.') {
            ++i;
            build = readNumber(release, i);
        }
    }
    // Capping before the shifts keeps a large part from spilling into its neighbour's bits;
    // release 6.1.0 gives 6 + 256 = 262.
    return static_cast<std::uint32_t>((major > 255 ? 255 : major)
                                      | (minor > 255 ? 255 : minor) << 8
                                      | (build > 32767 ? 32767 : build) << 16);
}

// hundredths / 100 with exactly two decimals, "." as the separator.
std::string fixedTwoDecimals(long hundredths)
{
    const bool negative = hundredths < 0;
    const unsigned long magnitude = negative ? static_cast<unsigned long>(-hundredths)
                                             : static_cast<unsigned long>(hundredths);
    std::string fraction = std::to_string(magnitude % 100);
    // Keeps the leading zero of the fraction: 501 leaves a remainder of 1, which must read 5.01
    // and not 5.1.
    if (fraction.size() < 2)
        fraction.insert(0, 1, '0');
    return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

}

std::uint32_t GetVersion()
{
    if (versionOverride())
        return *versionOverride();
    return kernelVersion();
}

void SetVersionForTesting(std::optional<std::uint32_t> version)
{
    versionOverride() = version;
}

std::string WindowsVersion()
{
    const std::uint32_t v = GetVersion();
    const long major = static_cast<long>(v & 255);
    const long minor = static_cast<long>((v & 65280) / 256);
    // A minor number above 99 carries into the whole part: major 5 with minor 100 gives 600, shown
    // as 6.00.
    return fixedTwoDecimals(major * 100 + minor);
}

std::string HighWordVersion()
{
    const auto h = static_cast<std::int32_t>(GetVersion()) / 65536;   // toward zero
    // Quotient and remainder both take the sign of h, so they add up in one direction: h = -257
    // gives -100 - 1 = -101, shown as -1.01.
    return fixedTwoDecimals(static_cast<long>(h / 256) * 100 + h % 256);
}
