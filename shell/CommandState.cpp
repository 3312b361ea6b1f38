#include "shell/CommandState.h"

#include <array>

namespace {

constexpr std::array<CommandEntry, 30> table{{
    //  menu item               index  button     Drawing Idle   NoFigure
    {"mnuFileManage",          0,     "Open",    false,  true,  true},
    {"mnuFileManage",          1,     "Save",    false,  true,  false},
    {"mnuFileManage",          2,     "",        false,  true,  false},
    {"mnuFileManage",          3,     "Reopen",  false,  true,  false},
    {"mnuFilePrint",           0,     "",        false,  true,  true},
    {"mnuFilePrint",           1,     "Print",   false,  true,  false},
    {"mnuFileExport",          -1,    "",        false,  true,  false},
    {"mnuFileRecentPath",      0,     "",        false,  true,  true},
    {"mnuFileRecentPath",      1,     "",        false,  true,  true},
    {"mnuFileRecentPath",      2,     "",        false,  true,  true},
    {"mnuFileRecentPath",      3,     "",        false,  true,  true},
    {"mnuFileRecentPath",      4,     "",        false,  true,  true},
    {"mnuEditEdit",            0,     "",        false,  false, false},
    {"mnuEditEdit",            1,     "Copy",    false,  true,  false},
    {"mnuEditEdit",            2,     "",        false,  false, false},
    {"mnuToolMouseOperation",  0,     "Scroll",  false,  true,  true},
    {"mnuToolMouseOperation",  1,     "Select",  false,  true,  true},
    {"mnuToolZoom",            0,     "Zoom+",   false,  true,  false},
    {"mnuToolZoom",            1,     "Zoom-",   false,  true,  false},
    {"mnuToolFit",             -1,    "",        false,  true,  false},
    {"mnuToolZoomSelection",   -1,    "",        false,  true,  false},
    {"mnuToolActualSize",      -1,    "",        false,  true,  false},
    {"mnuToolViewBack",        -1,    "",        false,  true,  false},
    {"mnuToolViewForward",     -1,    "",        false,  true,  false},
    {"mnuToolPause",           -1,    "",        true,   true,  true},
    {"mnuToolResize",          -1,    "",        true,   true,  true},
    {"mnuToolOption",          -1,    "Option",  false,  true,  true},
    {"mnuWindow",              -1,    "",        false,  true,  false},
    {"",                       -1,    "Stop",    true,   false, false},
    {"",                       -1,    "Pause",   true,   false, false},
}};

bool enabledIn(const CommandEntry& entry, CommandState state)
{
    switch (state) {
    case CommandState::Drawing: return entry.drawing;
    case CommandState::Idle: return entry.idle;
    case CommandState::NoFigure: return entry.noFigure;
    }
    return false;
}

}

std::span<const CommandEntry> CommandTable() { return table; }

void SetCommandState(CommandControls& controls, CommandState state)
{
    for (const auto& entry : table) {
        const bool enabled = enabledIn(entry, state);
        if (entry.menu.empty()) {
            controls.setButtonEnabled(entry.button, enabled);
            continue;
        }
        controls.setMenuEnabled(entry.menu, entry.index, enabled);
        // The button takes the item's value as the table set it: a hidden
        // item reads back as disabled, and the mouse operation's pressed
        // button belongs to the hidden item.
        if (!entry.button.empty())
            controls.setButtonEnabled(entry.button, enabled);
    }
    controls.setPanelText("sbrCoordinate", "");
}
