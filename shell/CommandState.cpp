#include "shell/CommandState.h"

#include "shell/MainActions.h"
#include "util/AppError.h"

#include <QAction>

#include <array>
#include <string>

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

std::vector<CommandRow> ResolveCommandTable(const MainActions& actions) { return ResolveCommandTable(actions, table); }

std::vector<CommandRow> ResolveCommandTable(const MainActions& actions, std::span<const CommandEntry> rows)
{
    std::vector<CommandRow> resolved;
    for (const CommandEntry& entry : rows) {
        CommandRow row{entry};
        if (!entry.menu.empty()) {
            row.item = actions.menuItem(entry.menu, entry.index);
            if (!row.item)
                throw AppError(err::Internal, "the command-state table names no menu item \"" + std::string(entry.menu)
                                                  + "\" (index " + std::to_string(entry.index) + ")");
        }
        if (!entry.button.empty()) {
            row.button = actions.button(entry.button);
            if (!row.button)
                throw AppError(err::Internal,
                               "the command-state table names no tool bar button \"" + std::string(entry.button) + "\"");
        }
        if (!row.item && !row.button)
            throw AppError(err::Internal, "the command-state table has a row without a command");
        resolved.push_back(row);
    }
    return resolved;
}

void SetCommandState(std::span<const CommandRow> rows, CommandState state)
{
    for (const CommandRow& row : rows) {
        const bool enabled = enabledIn(row.entry, state);
        if (row.item)
            row.item->setEnabled(enabled);
        // The button takes the item's value as the table set it: a hidden
        // item reads back as disabled, and the mouse operation's pressed
        // button belongs to the hidden item.
        if (row.button)
            row.button->setEnabled(enabled);
    }
}
