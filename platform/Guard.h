#pragma once
// Event handlers run their work through Guarded: an error ends the command
// with the one general message instead of reaching the event loop.
#include <functional>

// True when the command ran to its end.
bool Guarded(const std::function<void()>& command);
