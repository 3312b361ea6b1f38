#pragma once
#include <string>

// A path shortened with "..." for window captions: the part up to the first
// "/" is kept, then "...", then as much of the tail, from a separator on, as
// fits limit - 6 characters. A limit of 0 means 40. The result may still be
// longer than the limit.
std::string ShortenPath(const std::string& path, int limit);

// Mode 0: the active figure window's caption becomes its file, the printer's
// paper and orientation and the zoom factors; mode 1: the printer's page
// number, "P " and its device name. Any other mode raises error 51.
void SetFigureCaption(int mode);
