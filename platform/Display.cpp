#include "platform/Display.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

}

std::optional<std::string> MissingDisplay()
{
    if (IsSet("QT_QPA_PLATFORM") || IsSet("WAYLAND_DISPLAY"))
        return std::nullopt;
    if (!IsSet("DISPLAY"))
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    // Only X is left for Qt to try; a display that does not answer would
    // abort it.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return "cannot open the X display " + std::string(std::getenv("DISPLAY"));
    return std::nullopt;
}

}
