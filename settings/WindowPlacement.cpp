/*
 * Saves a window's state and rectangle under its form name and puts them back later. A restore
 * reads the state first: a minimised or maximised window gets the default rectangle, a normal one
 * its stored rectangle, which KeepOnScreen moves if too little of it would show. When it was
 * moved, the window is given the stored rectangle to keep, and a save writes that one for as long
 * as the window holds it. Child windows store their state alone.
 */
#include "settings/WindowPlacement.h"

#include "settings/SettingAccess.h"
#include "util/AppError.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>

PlacedWindow::~PlacedWindow() = default;

namespace {

constexpr float SizeFraction = 0.7f;

// A missing key takes the default of its own side and leaves the others as stored, but a text that
// raises AppError drops all four.
TwipsRect storedRect(const std::string& section, const TwipsRect& def, const std::string& file)
{
    TwipsRect rect;
    try {
        rect.left = ReadSetting(keys::FormLeft.in(section), def.left, file);
        rect.top = ReadSetting(keys::FormTop.in(section), def.top, file);
        rect.width = ReadSetting(keys::FormWidth.in(section), def.width, file);
        rect.height = ReadSetting(keys::FormHeight.in(section), def.height, file);
    } catch (const AppError&) {
        return def;
    }
    // A window of no size could not be found again by the user.
    if (!(rect.width > 0) || !(rect.height > 0))
        return def;
    return rect;
}

double overlap(const TwipsRect& a, const TwipsRect& b)
{
    const double w = std::min(double(a.left) + a.width, double(b.left) + b.width) - std::max(a.left, b.left);
    const double h = std::min(double(a.top) + a.height, double(b.top) + b.height) - std::max(a.top, b.top);
    // Both must be positive: for rectangles apart in both directions, two negative numbers would
    // multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

// From a point to the nearest point of the area.
double distance(double x, double y, const TwipsRect& area)
{
    // The middle 0 wins while x lies within the area. For an area from 0 to 100, x = 130 gives 30
    // and x = -20 gives 20.
    const double dx = std::max({double(area.left) - x, 0.0, x - (double(area.left) + area.width)});
    const double dy = std::max({double(area.top) - y, 0.0, y - (double(area.top) + area.height)});
    return std::hypot(dx, dy);
}

}

TwipsRect KeepOnScreen(const TwipsRect& rect, const std::vector<TwipsRect>& areas)
{
    // Without areas there is nothing to fit to, and min_element below would return an end iterator
    // that must not be dereferenced.
    if (areas.empty())
        return rect;
    double visible = 0;
    // The parts are summed, so a window lying across two screens counts as visible on both.
    for (const TwipsRect& area : areas)
        visible += overlap(rect, area);
    // Half in view is enough: a 100 x 100 window stays with 5000 of its 10000 showing and is moved
    // with 4999.
    if (visible * 2 >= double(rect.width) * rect.height)
        return rect;
    const double cx = double(rect.left) + rect.width / 2.0;
    const double cy = double(rect.top) + rect.height / 2.0;
    // An area that holds the centre has distance 0; among equals the first in the list is taken.
    const TwipsRect& area = *std::min_element(areas.begin(), areas.end(), [&](const auto& a, const auto& b) {
        return distance(cx, cy, a) < distance(cx, cy, b);
    });
    TwipsRect kept;
    // The size is cut before the position is worked out: a window wider than the area would give
    // clamp an upper bound below its lower one, which is undefined.
    kept.width = std::min(rect.width, area.width);
    kept.height = std::min(rect.height, area.height);
    // In an area from 0 to 1000, a window 300 wide at 900 moves to 700.
    kept.left = std::clamp(rect.left, area.left, area.left + area.width - kept.width);
    kept.top = std::clamp(rect.top, area.top, area.top + area.height - kept.height);
    return kept;
}

TwipsRect DefaultPlacementRect(TwipsSize screen)
{
    // The space left over is split evenly: a screen 10000 wide gives a width of 7000 and a left
    // edge at 1500.
    return {(1 - SizeFraction) * screen.width / 2, (1 - SizeFraction) * screen.height / 2,
            SizeFraction * screen.width, SizeFraction * screen.height};
}

void SaveFormPlacement(PlacedWindow& window, const std::string& settingsFile)
{
    const std::string section = window.formName();
    WriteSetting(keys::FormState.in(section), std::to_string(window.state()), settingsFile);
    if (window.isChildWindow())
        return;
    // The rectangle in one write: it is stored whole or not at all.
    const TwipsRect rect = window.keptStoredRect().value_or(window.rect());
    // A kept rectangle goes before the shown one, so that a move made to fit the present screens
    // does not replace the place stored earlier.
    WriteIniValues(section,
                   {{std::string(keys::FormLeft.key), SingleText(rect.left)},
                    {std::string(keys::FormTop.key), SingleText(rect.top)},
                    {std::string(keys::FormWidth.key), SingleText(rect.width)},
                    {std::string(keys::FormHeight.key), SingleText(rect.height)}},
                   settingsFile);
}

void RestoreFormPlacement(PlacedWindow& window, const std::string& settingsFile)
{
    const std::string section = window.formName();
    if (window.isChildWindow()) {
        const int state = ReadSetting(keys::FormState.in(section), settingsFile);
        // Any state but maximised opens as normal, a stored minimised one included.
        window.setState(state == window_state::Maximised ? window_state::Maximised
                                                         : window_state::Normal);
        window.letEventsRun();
        return;
    }

    const TwipsRect def = DefaultPlacementRect(window.screenSize());
    switch (ReadSetting(keys::FormState.in(section), settingsFile)) {
    case window_state::Minimised:
        // The rectangle of a minimised window is no place to reopen at.
        window.keepStoredRect(std::nullopt);
        window.setState(window_state::Normal);
        window.setRect(def);
        break;
    case window_state::Maximised:
        window.keepStoredRect(std::nullopt);
        // The stored rectangle is not read for this state.
        window.setNormalRect(def);
        window.setState(window_state::Maximised);
        break;
    // Any other number, such as 7, is treated as normal too.
    default: {
        window.setState(window_state::Normal);
        const TwipsRect stored = storedRect(section, def, settingsFile);
        const TwipsRect shown = KeepOnScreen(stored, window.screenAreas());
        window.setRect(shown);
        // Equal rectangles mean that nothing was moved, so nothing is kept and a later save writes
        // the window's own rectangle.
        window.keepStoredRect(shown == stored ? std::nullopt : std::optional(stored));
        break;
    }
    }
}
