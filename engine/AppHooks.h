#pragma once
// The three hooks through which an application module plugs into the
// template. Exactly one module per program defines them.
#include <istream>
#include <string>

namespace platform { class Surface; }

// Reads a data file into the module's own storage from input, the file's
// cleaned text (no comments, indentation, tabs or empty lines; each line
// ended by "\n"), which is cleaned as the module reads it: the module reads
// what it needs and returns. Raises an AppError when it cannot; input raises
// one for a file that cannot be read to its end.
void AppOpenFile(std::istream& input);
// Writes the module's data to path; raises an AppError on failure.
void AppSaveFile(const std::string& path);
// Draws the data onto the prepared surface in its current scale, pen, font
// and colours, calling CheckPause() after each step and ending early (with
// KillDoc on the printer) when ErrorNumber is then 1.
void AppDrawFigure(platform::Surface& surface);
