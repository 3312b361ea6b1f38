// The X server's keyboard, kept apart: Xlib's headers define names (KeyPress,
// None, Status) that clash with Qt's.
#include "platform/Keyboard.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace platform {

std::optional<bool> XNumLockOn()
{
    const auto* app = qGuiApp;
    const auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    static const unsigned int mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    XkbStateRec state;
    if (!mask || XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return (state.locked_mods & mask) != 0;
}

}
