/*
 * Records a surface's scale before moving it to a scale mode and rebuilds it from that one shared
 * record on Back, so each pair of calls must finish before the next begins.
 */
#include "engine/SwitchScale.h"

#include "platform/Surface.h"

namespace {

struct SavedScale {
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 1;
};

SavedScale saved;

}

static_assert(int(ScaleSwitch::ToTwips) == platform::scale_mode::Twips
              && int(ScaleSwitch::ToPixels) == platform::scale_mode::Pixels
              && int(ScaleSwitch::ToMillimetres) == platform::scale_mode::Millimetres);

void SwitchScale(platform::Surface& surface, ScaleSwitch to)
{
    if (to != ScaleSwitch::Back) {
        saved = {surface.scaleLeft(), surface.scaleTop(), surface.scaleWidth(), surface.scaleHeight()};
        surface.setScaleMode(static_cast<int>(to));
    } else {
        // The call takes two opposite corners, not a size.
        surface.scale(saved.left, saved.top, saved.left + saved.width, saved.top + saved.height);
    }
}
