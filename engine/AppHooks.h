#pragma once
// The three hooks through which an application module plugs into the
// template. Exactly one module per program defines them.
#include <string>

namespace platform { class Surface; }

// Reads the data file at path (always the cleaned temporary copy: no
// comments, indentation, tabs or empty lines, each line ended by "\n") into
// the module's own storage; raises an AppError when it cannot.
void AppOpenFile(const std::string& path);
// Writes the module's data to path; raises an AppError on failure.
void AppSaveFile(const std::string& path);
// Draws the data onto the prepared surface in its current scale, pen, font
// and colours, calling CheckPause() after each step and ending early (with
// KillDoc on the printer) when ErrorNumber is then 1.
void AppDrawFigure(platform::Surface& surface);
