/*
 * Turns typed text and stored numbers into values the dialog's controls can hold. The functions
 * keep no state; SettledBoxText builds on LeadingNumber, and the list functions share one range
 * check.
 */
#include "dialogs/OptionRules.h"

#include "util/AppError.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

double LeadingNumber(std::string_view text)
{
    std::size_t end = 0;
    if (end < text.size() && text[end] == '-')
        ++end;
    bool digits = false;
    bool point = false;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // "-" and "-." end here, while "-1.5x" stops at the x and gives -1.5.
    if (!digits)
        return 0;
    // The part is a plain decimal, which the number reader takes whole.
    try {
        return ParseNumber(text.substr(0, end));
    } catch (const AppError&) {
        // Infinity is not 0, so SettledBoxText goes on to its conversion to a single instead of
        // taking the text for a zero.
        return std::numeric_limits<double>::infinity();   // more digits than a double holds
    }
}

std::optional<std::string> SettledBoxText(std::string_view text)
{
    const double leading = LeadingNumber(text);
    if (leading == 0)
        return std::nullopt;
    try {
        ParseSingle(text);
        return std::string(text);
    } catch (const AppError&) {
    }
    try {
        return SingleText(ToSingle(leading));
    } catch (const AppError&) {
        return std::nullopt;
    }
}

int BarValue(float stored, int minimum, int maximum)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(stored));
    // Clamped while still a double, since converting a number beyond int is undefined: 1e30 with a
    // maximum of 32767 gives 32767.
    return static_cast<int>(std::clamp(rounded, static_cast<double>(minimum), static_cast<double>(maximum)));
}

int LargeStepValue(int value, int minimum, int maximum, int largeStep, bool towardsMaximum)
{
    // Added in long long so that the sum cannot overflow an int; 95 plus a step of 10 stops at a
    // maximum of 100.
    const long long moved = static_cast<long long>(value) + (towardsMaximum ? largeStep : -largeStep);
    return static_cast<int>(std::clamp<long long>(moved, minimum, maximum));
}

namespace {

template <std::size_t N>
int indexWithin(std::int32_t index, const std::array<const char*, N>&)
{
    return index >= 0 && index < static_cast<std::int32_t>(N) ? index : -1;
}

}

int DrawModeIndex(std::int32_t stored)
{
    // The smallest int32 is caught first because subtracting 1 from it would overflow. A stored 13
    // gives index 12; 0 and 17 give -1.
    return stored == std::numeric_limits<std::int32_t>::min() ? -1 : indexWithin(stored - 1, DrawModeEntries);
}
int DrawStyleIndex(std::int32_t stored) { return indexWithin(stored, DrawStyleEntries); }
int FillStyleIndex(std::int32_t stored) { return indexWithin(stored, FillStyleEntries); }

int OpeningTab(std::int32_t stored) { return stored >= 1 && stored <= 3 ? stored : 1; }
