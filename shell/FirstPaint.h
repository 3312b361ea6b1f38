#pragma once
// Work that should not hold up a window's first paint: it runs at the event
// loop's first pass after the window, or any widget in it, has painted.
#include <functional>

class QWidget;

// Runs then once, after the first paint of the window; never when the
// window goes unpainted (the caller does the work at its first need too).
void AfterFirstPaint(QWidget* window, std::function<void()> then);
