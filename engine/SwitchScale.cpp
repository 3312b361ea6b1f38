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

void SwitchScale(platform::Surface& surface, int mode)
{
    if (mode != 0) {
        saved = {surface.scaleLeft(), surface.scaleTop(), surface.scaleWidth(), surface.scaleHeight()};
        surface.setScaleMode(mode);
    } else {
        surface.scale(saved.left, saved.top, saved.left + saved.width, saved.top + saved.height);
    }
}
