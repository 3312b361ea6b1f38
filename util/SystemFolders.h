#pragma once
// System folders, on Linux.
#include <string>

// The folder that holds the settings file: $XDG_CONFIG_HOME when it is an
// absolute path, else $HOME/.config (./.config without a HOME); without a
// trailing slash. The same rule as the settings folder. As with the classic
// buffer of 145 characters, a path longer than 144 characters (bytes) gives an
// empty text.
std::string WindowsDirectory();

// The system's library folder: /usr/lib/<multiarch triplet> when that exists
// (/usr/lib/x86_64-linux-gnu on Debian amd64), else /usr/lib. Same 144 rule.
std::string SystemDirectory();

// The user's desktop folder from the XDG user directories: XDG_DESKTOP_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs (or $HOME/.config/user-dirs.dirs), with
// "$HOME" expanded; $HOME/Desktop when the file or the key is missing. The
// result is the path itself (the classic 256 characters padded with NULs are
// not kept). The owner window is not used.
std::string DesktopFolder(const void* owner = nullptr);
