#pragma once
// The options dialog's rules, apart from its widgets: the numbers of its
// boxes and bars, and the entries of its lists.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The value of the text's longest leading part that forms a number: an
// optional minus sign, digits, at most one point. A text that does not start
// with a number counts as 0 ("", "-", ".", "x1").
double LeadingNumber(std::string_view text);

// What a zoom or step box shows once the focus has left it: nullopt when the
// stored value is to come back (the leading number is 0); the text itself
// when it is a number as it stands ("-2", "0.5"); otherwise the text form of
// its leading number ("1..2" gives "1", "3-" gives "3"), so that the box
// never holds what the settings file could not read back; nullopt again when
// that number is beyond a single.
std::optional<std::string> SettledBoxText(std::string_view text);

// A stored length as a scroll bar value: rounded to the nearest whole
// number, halves to the even one (215.9 gives 216, 30.5 gives 30), and held
// within the bar's range.
int BarValue(float stored, int minimum, int maximum);

// A bar's large step towards its minimum or maximum, stopping at the ends.
int LargeStepValue(int value, int minimum, int maximum, int largeStep, bool towardsMaximum);

// The list entries of the Default tab; the number in front of each is the
// value stored.
inline constexpr std::array<const char*, 16> DrawModeEntries{
    "1 - Blackness",      "2 - Not Merge Pen",  "3 - Mask Not Pen",          "4 - Not Copy Pen",
    "5 - Mask Pen Not",   "6 - Invert",         "7 - Xor Pen",               "8 - Not Mask Pen",
    "9 - Mask Pen",       "10 - Not Xor Pen",   "11 - Nop",                  "12 - Merge Not Pen",
    "13 - (Default) Copy Pen", "14 - Merge Pen Not", "15 - Merge Pen",       "16 - Whiteness"};
inline constexpr std::array<const char*, 7> DrawStyleEntries{
    "0 - (Default) Solid", "1 - Dash", "2 - Dot", "3 - Dash Dot", "4 - Dash Dot Dot", "5 - Invisible",
    "6 - Inside Solid"};
inline constexpr std::array<const char*, 8> FillStyleEntries{
    "0 - Solid",         "1 - (Default) Transparent", "2 - Horizontal Line", "3 - Vertical Line",
    "4 - Upward Diagonal", "5 - Downward Diagonal",   "6 - Cross",           "7 - Diagonal Cross"};

// The stored values of those lists: a mode is its list index + 1, a style
// or fill pattern its index. A stored value with no entry has index -1.
int DrawModeIndex(std::int32_t stored);
int DrawStyleIndex(std::int32_t stored);
int FillStyleIndex(std::int32_t stored);

// The tab the dialog opens on, from "Tool" / "Option": 1..3, and the first
// tab for any other stored value.
int OpeningTab(std::int32_t stored);
