// The defaults of the optional application hooks, weak so that a module's
// own definitions take their place.
#include "engine/AppHooks.h"

__attribute__((weak)) bool AppReadsFileAsIs(const std::string&, std::string_view) { return false; }

__attribute__((weak)) std::string AppFigureNote() { return {}; }

__attribute__((weak)) std::string AppFileFilter() { return {}; }
