#pragma once
// Whether the program has a display to open its windows on, asked before Qt
// starts: without one Qt would abort the program.

namespace platform {

// A display is named by DISPLAY (X) or WAYLAND_DISPLAY, or a platform is
// chosen explicitly by QT_QPA_PLATFORM (offscreen, say).
bool HasDisplay();

}
