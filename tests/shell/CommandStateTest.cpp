#include "shell/CommandState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Records every call, in order, and lets a test refuse to enable an item, as
// Qt does with a hidden one.
class RecordingControls : public CommandControls {
public:
    void setMenuEnabled(std::string_view menu, int index, bool enabled) override
    {
        const std::string name = std::string(menu) + ":" + std::to_string(index);
        menus[name] = enabled && !stuck.count(name);
        calls.push_back(name);
    }
    void setButtonEnabled(std::string_view key, bool enabled) override
    {
        buttons[std::string(key)] = enabled;
        calls.push_back("button " + std::string(key));
    }
    void setPanelText(std::string_view key, const std::string& text) override
    {
        panels[std::string(key)] = text;
        calls.push_back("panel " + std::string(key));
    }

    std::map<std::string, bool> menus;
    std::map<std::string, bool> buttons;
    std::map<std::string, std::string> panels{{"sbrCoordinate", "(1,2)"}};
    std::vector<std::string> calls;
    std::set<std::string> stuck;
};

struct Expected {
    const char* name;   // "menu:index" or "button key"
    bool drawing, idle, noFigure;
};

const Expected expectations[] = {
    {"mnuFileManage:0", false, true, true},    {"button Open", false, true, true},
    {"mnuFileManage:1", false, true, false},   {"button Save", false, true, false},
    {"mnuFileManage:2", false, true, false},   {"mnuFileManage:3", false, true, false},
    {"button Reopen", false, true, false},     {"mnuFilePrint:0", false, true, true},
    {"mnuFilePrint:1", false, true, false},    {"button Print", false, true, false},
    {"mnuFileRecentPath:0", false, true, true}, {"mnuFileRecentPath:1", false, true, true},
    {"mnuFileRecentPath:2", false, true, true}, {"mnuFileRecentPath:3", false, true, true},
    {"mnuFileRecentPath:4", false, true, true},
    {"mnuEditEdit:0", false, false, false},    {"mnuEditEdit:1", false, true, false},
    {"button Copy", false, true, false},       {"mnuEditEdit:2", false, false, false},
    {"mnuToolMouseOperation:0", false, true, true}, {"button Scroll", false, true, true},
    {"mnuToolMouseOperation:1", false, true, true}, {"button Select", false, true, true},
    {"mnuToolZoom:0", false, true, false},     {"button Zoom+", false, true, false},
    {"mnuToolZoom:1", false, true, false},     {"button Zoom-", false, true, false},
    {"mnuToolPause:-1", true, true, true},     {"mnuToolResize:-1", true, true, true},
    {"mnuToolOption:-1", false, true, true},   {"button Option", false, true, true},
    {"mnuWindow:-1", false, true, false},      {"button Stop", true, false, false},
    {"button Pause", true, false, false},
};

bool lookup(const RecordingControls& controls, const std::string& name)
{
    if (name.rfind("button ", 0) == 0)
        return controls.buttons.at(name.substr(7));
    return controls.menus.at(name);
}

TEST(SetCommandState, EachStateEnablesExactlyItsColumn)
{
    for (CommandState state : {CommandState::Drawing, CommandState::Idle, CommandState::NoFigure}) {
        RecordingControls controls;
        SetCommandState(controls, state);
        for (const auto& row : expectations) {
            const bool want = state == CommandState::Drawing ? row.drawing
                : state == CommandState::Idle                ? row.idle
                                                             : row.noFigure;
            EXPECT_EQ(lookup(controls, row.name), want) << row.name << " in state " << int(state);
        }
        EXPECT_EQ(controls.panels["sbrCoordinate"], "");
        EXPECT_EQ(controls.calls.back(), "panel sbrCoordinate");
    }
}

TEST(SetCommandState, AButtonTakesTheValueSetForItsItem)
{
    RecordingControls controls;
    controls.stuck = {"mnuToolMouseOperation:0"};   // hidden in Scroll mode
    SetCommandState(controls, CommandState::Idle);
    EXPECT_FALSE(controls.menus["mnuToolMouseOperation:0"]);
    EXPECT_TRUE(controls.buttons["Scroll"]);
    SetCommandState(controls, CommandState::Drawing);
    EXPECT_FALSE(controls.buttons["Scroll"]);
    // The item is set before its button.
    const auto item = std::find(controls.calls.begin(), controls.calls.end(), "mnuToolMouseOperation:0");
    const auto button = std::find(controls.calls.begin(), controls.calls.end(), "button Scroll");
    EXPECT_LT(item, button);
}

}
