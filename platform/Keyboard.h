#pragma once
#include <optional>

namespace platform {

// The Num Lock state from the kernel's keyboard LEDs; nullopt where the
// machine shows none (no keyboard, or a remote session).
std::optional<bool> NumLockOn();

}
