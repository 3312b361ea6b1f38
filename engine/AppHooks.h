#pragma once
// The three hooks through which an application module plugs into the
// template. Exactly one module per program defines them.
#include <string>
#include <string_view>

namespace platform { class Surface; }

// Reads the data file at path into the module's own storage; raises an
// AppError (whose text says why) when it cannot. The path is the cleaned
// temporary copy (no comments, indentation, tabs or empty lines, each line
// ended by "\n"), or the file itself when AppReadsFileAsIs claimed it.
void AppOpenFile(const std::string& path);
// Writes the module's data to path; raises an AppError on failure.
void AppSaveFile(const std::string& path);
// Draws the data onto the prepared surface in its current scale, pen, font
// and colours, calling CheckPause() after each step and ending early (with
// KillDoc on the printer) when ErrorNumber is then 1.
void AppDrawFigure(platform::Surface& surface);

// Optional hooks. The template brings a default of each (weak definitions),
// so a module defines only those it needs, beside its three hooks, in the
// same source file (the linker then takes the module's in their place).
//
// Whether the module reads the data file at path as it is, judged from its
// first bytes (up to DataFileStartBytes): binary files, and formats where
// "#" or blank lines carry meaning. The template then hands AppOpenFile the
// file itself, uncleaned, up to MaxUnalteredDataFileBytes. Default: false.
inline constexpr std::size_t DataFileStartBytes = 4096;
bool AppReadsFileAsIs(const std::string& path, std::string_view firstBytes);
// A line the template prints at the top of the figure after the drawing,
// about the data the module last read (what it left out, say). Default: "".
std::string AppFigureNote();
// The file dialog's filter: "Name (*.ext)|*.ext|...|All Files (*.*)|*.*|".
// Default: "", the template's filter of "Input Files (*.dat)".
std::string AppFileFilter();
