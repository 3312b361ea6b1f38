#pragma once
// Which commands of the main window can be used while a figure is drawn,
// while figures are open, and while none is: one table, resolved to the
// main window's actions once, at its start, and applied in one step.
#include "engine/FigureHost.h"

#include <span>
#include <string_view>
#include <vector>

class QAction;
struct MainActions;

struct CommandEntry {
    std::string_view menu;     // menu item name; empty for a tool bar button alone
    int index;                 // index in the menu's control array; -1 for a single item
    std::string_view button;   // key of the paired tool bar button, or empty
    bool drawing;
    bool idle;
    bool noFigure;
};

// A row of the table with the actions it names.
struct CommandRow {
    CommandEntry entry;
    QAction* item = nullptr;     // null for a tool bar button alone
    QAction* button = nullptr;   // null when the row names none
};

// The rows of the template's table (or of the one given) with their actions,
// in table order. A menu name, index or button key that reaches no action
// raises AppError 51 naming it: the table is wrong, and the program does not
// start with a command that never changes.
std::vector<CommandRow> ResolveCommandTable(const MainActions& actions);
std::vector<CommandRow> ResolveCommandTable(const MainActions& actions, std::span<const CommandEntry> table);

// Sets each row in table order: the menu item first, then its button to the
// same value, whether or not the item is shown.
void SetCommandState(std::span<const CommandRow> rows, CommandState state);
