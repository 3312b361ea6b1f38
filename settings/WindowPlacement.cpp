#include "settings/WindowPlacement.h"

#include "settings/SettingKeys.h"
#include "util/AppError.h"
#include "util/NumberText.h"

PlacedWindow::~PlacedWindow() = default;

namespace {

constexpr float SizeFraction = 0.7f;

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

}

TwipsRect DefaultPlacementRect(TwipsSize screen)
{
    return {(1 - SizeFraction) * screen.width / 2, (1 - SizeFraction) * screen.height / 2,
            SizeFraction * screen.width, SizeFraction * screen.height};
}

void SaveFormPlacement(PlacedWindow& window, const std::string& settingsFile)
{
    const std::string section = window.formName();
    WriteSetting(keys::FormState.in(section), std::to_string(window.state()), settingsFile);
    if (window.isChildWindow())
        return;
    const TwipsRect rect = window.rect();
    WriteSetting(keys::FormLeft.in(section), SingleText(rect.left), settingsFile);
    WriteSetting(keys::FormTop.in(section), SingleText(rect.top), settingsFile);
    WriteSetting(keys::FormWidth.in(section), SingleText(rect.width), settingsFile);
    WriteSetting(keys::FormHeight.in(section), SingleText(rect.height), settingsFile);
}

void RestoreFormPlacement(PlacedWindow& window, const std::string& settingsFile)
{
    const std::string section = window.formName();
    if (window.isChildWindow()) {
        const int state = ReadSetting(keys::FormState.in(section), settingsFile);
        window.setState(state == window_state::Maximised ? window_state::Maximised
                                                         : window_state::Normal);
        window.letEventsRun();
        return;
    }

    const TwipsRect def = DefaultPlacementRect(window.screenSize());
    switch (ReadSetting(keys::FormState.in(section), settingsFile)) {
    case window_state::Minimised:
        // The rectangle of a minimised window is no place to reopen at.
        window.setState(window_state::Normal);
        window.setRect(def);
        break;
    case window_state::Maximised:
        window.setNormalRect(def);
        window.setState(window_state::Maximised);
        break;
    default:
        window.setState(window_state::Normal);
        window.setRect(storedRect(section, def, settingsFile));
        break;
    }
}
