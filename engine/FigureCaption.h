#pragma once
#include <string>

// A path shortened with "..." for window captions: the part up to the first
// "/" is kept, then "...", then as much of the tail, from a separator on, as
// fits limit - 6 characters. A limit of 0 means 40. The result may still be
// longer than the limit.
std::string ShortenPath(const std::string& path, int limit);

// What the active figure window's caption shows.
enum class CaptionMode {
    FileAndZoom,   // its file, the printer's paper and orientation, the zoom factors
    PrinterPage,   // the printer's page number, "P " and its device name
};

// Sets the active figure window's caption; a mode outside the two raises
// error 51.
void SetFigureCaption(CaptionMode mode);
