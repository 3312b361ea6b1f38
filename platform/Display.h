#pragma once
// Whether the program has a display to open its windows on, asked before Qt
// starts: without one Qt would abort the program.
#include <optional>
#include <string>

namespace platform {

// Why no window can open, or nothing when one can: a display is named by
// DISPLAY (X, which must answer) or WAYLAND_DISPLAY, or a platform is chosen
// explicitly by QT_QPA_PLATFORM (offscreen, say).
std::optional<std::string> MissingDisplay();

}
