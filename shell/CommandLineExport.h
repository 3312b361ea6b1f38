#pragma once
// "PROGRAM --export PICTURE DATAFILE": the figure of a data file drawn into a
// PNG, SVG or PDF file without a window, as a printer would print it, so that
// scripts can make figures. Messages go to the standard error stream.
namespace export_exit {
inline constexpr int Written = 0;
inline constexpr int Failed = 1;   // the data file or the drawing failed, or the picture could not be written
inline constexpr int Usage = 2;    // arguments missing, or a picture type not offered
}

// Needs a QGuiApplication. Returns the exit code.
int ExportFromCommandLine(int argc, const char* const* argv);

