#pragma once
// Event handlers run their work through Guarded: an error ends the command
// with the one general message instead of reaching the event loop.
#include <functional>

void Guarded(const std::function<void()>& command);
