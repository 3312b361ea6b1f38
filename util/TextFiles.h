#pragma once
// Simple text-file probes. Lines end at LF, CR LF or a lone CR.
#include <string>

// The number of fields of the file's first line as GetToken splits it (called
// until the end marker " "); -1 when the file cannot be opened or read, also
// for an empty file.
int CountFirstLineFields(const std::string& path);

// 0 when the first line, trimmed of blanks, is empty or contains a comma;
// otherwise the number of lines after it that contain a comma, counted up to
// the first line without one (not counted). A file that cannot be opened
// raises AppError(err::FileNotFound) (53); reaching the end of the file before
// a line without a comma (an empty file too) raises
// AppError(err::InputPastEnd) (62). An empty last line ends the count cleanly.
int CountDataLines(const std::string& path);
