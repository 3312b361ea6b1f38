#pragma once
// The printer dialog's rules, apart from its widgets: which paper list entry
// stands for a paper code, and the code a list entry stands for.
#include <string>
#include <vector>

// The index of the first entry that is the catalogue name of the code; -1
// when none is, or when the catalogue has no such code (a printer may report
// codes beyond 1..41).
int PaperEntryIndex(const std::vector<std::string>& entries, int paperCode);

// The code whose catalogue name the entry is; 0 for a text the catalogue
// does not hold (a paper cache edited by hand).
int PaperCodeOfEntry(const std::string& entry);

// The help text: two lines parted by a lone carriage return.
inline constexpr const char* PrinterHelpText =
    "Possible miss judge of the papers available.\rDefault button changes the system default printer.";
