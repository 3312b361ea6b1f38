#include "engine/GridAndAxes.h"

#include "engine/FigureSettings.h"
#include "engine/SwitchScale.h"
#include "platform/Surface.h"
#include "util/AppError.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// Lines are counted in a signed 16-bit counter, as the classic grid was: a
// spacing too small to reach the edge within 32767 lines is an overflow.
void nextCount(std::int16_t& k)
{
    if (k == INT16_MAX)
        throw AppError(err::Overflow, "too many grid lines");
    ++k;
}

// One family of grid lines from the origin outwards: first towards the far
// edge (the origin's own line included), then towards the near edge.
void gridSeries(float origin, float spacing, float extent, const std::function<void(float)>& draw)
{
    const float step = std::fabs(spacing);
    for (std::int16_t k = 0;; nextCount(k)) {
        const float at = origin + step * k;
        if (!(at < extent))
            break;
        draw(at);
    }
    for (std::int16_t k = 1;; nextCount(k)) {
        const float at = origin - step * k;
        if (!(at > 0))
            break;
        draw(at);
    }
}

}

void DrawGridAndAxes(platform::Surface& surface)
{
    SwitchScale(surface, ScaleSwitch::ToTwips);
    const double width = surface.width();
    const double height = surface.height();
    surface.scale(0, height, width, 0);   // x right from the left edge, y up from the bottom

    const int style = surface.drawStyle();
    const int lineWidth = surface.drawWidth();
    surface.setDrawStyle(0);
    surface.setDrawWidth(1);

    const auto& fs = FigureSettings;
    if (fs.DisplayGridX == 1) {
        gridSeries(fs.OriginX, fs.GridX, static_cast<float>(width), [&](float x) {
            surface.line(x, 0, x, height, platform::SystemButtonFace);
        });
    }
    if (fs.DisplayGridY == 1) {
        gridSeries(fs.OriginY, fs.GridY, static_cast<float>(height), [&](float y) {
            surface.line(0, y, width, y, platform::SystemButtonFace);
        });
    }

    surface.setDrawStyle(0);
    surface.setDrawWidth(2);
    if (fs.DisplayOriginX == 1)
        surface.line(fs.OriginX, 0, fs.OriginX, height, platform::SystemActiveTitleBar);
    if (fs.DisplayOriginY == 1)
        surface.line(0, fs.OriginY, width, fs.OriginY, platform::SystemActiveTitleBar);

    surface.setDrawStyle(style);
    surface.setDrawWidth(lineWidth);
    SwitchScale(surface, ScaleSwitch::Back);
}
