/*
 * Works out where an arrow key moves a bar; the caller has to set it.
 */
#include "figure/KeyScroll.h"

int KeyScrollValue(const BarRange& bar, int keyCode, int shift)
{
    // Wide arithmetic: value +/- step may leave the 16-bit range of the bars.
    const long long step = shift == shift_mask::Shift ? bar.largeChange : bar.smallChange;
    // The mask is compared whole, so Shift with Ctrl (3) takes the small step.
    switch (keyCode) {
    case key_code::Left:
    case key_code::Up:
        if (shift == shift_mask::Ctrl || bar.value - step < bar.minimum)
            return bar.minimum;
        return static_cast<int>(bar.value - step);
    case key_code::Right:
    case key_code::Down:
        // Value 95, step 10, maximum 100: 105 overshoots, so 100.
        if (shift == shift_mask::Ctrl || bar.value + step > bar.maximum)
            return bar.maximum;
        return static_cast<int>(bar.value + step);
    default:
        return bar.value;
    }
}
