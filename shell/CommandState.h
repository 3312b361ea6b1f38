#pragma once
// Which commands of the main window can be used while a figure is drawn,
// while figures are open, and while none is: one table, applied in one step.
#include "engine/FigureHost.h"

#include <span>
#include <string>
#include <string_view>

struct CommandEntry {
    std::string_view menu;     // menu item name; empty for a tool bar button alone
    int index;                 // index in the menu's control array; -1 for a single item
    std::string_view button;   // key of the paired tool bar button, or empty
    bool drawing;
    bool idle;
    bool noFigure;
};

std::span<const CommandEntry> CommandTable();

// The controls SetCommandState reaches, by name and index or by button key.
class CommandControls {
public:
    virtual ~CommandControls() = default;
    virtual void setMenuEnabled(std::string_view menu, int index, bool enabled) = 0;
    virtual void setButtonEnabled(std::string_view key, bool enabled) = 0;
    virtual void setPanelText(std::string_view key, const std::string& text) = 0;
};

// Sets each entry in table order: the menu item first, then its button to the
// same value, whether or not the item is shown; last, empties the coordinate
// read-out.
void SetCommandState(CommandControls& controls, CommandState state);
