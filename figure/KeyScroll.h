#pragma once
// The arrow keys' steps on a scroll bar: Shift alone takes the large step,
// Ctrl alone jumps to the end; never past Min or Max.

namespace key_code {
inline constexpr int Escape = 27;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
}

namespace shift_mask {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
}

struct BarRange {
    int value;
    int minimum;
    int maximum;
    int smallChange;
    int largeChange;
};

// The bar's new value for the key; left and up step down, right and down
// step up. Other keys leave the value.
int KeyScrollValue(const BarRange& bar, int keyCode, int shift);
