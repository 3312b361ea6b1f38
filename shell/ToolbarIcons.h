#pragma once
#include <QIcon>

#include <string_view>

// The icon of a tool bar button by its key: the desktop theme's icon where one
// fits, else a drawn one, so that a button never shows blank.
QIcon ToolbarIcon(std::string_view key);

// The drawn icon alone, in the application palette's text colour of the
// moment it is painted.
QIcon DrawnToolbarIcon(std::string_view key);
