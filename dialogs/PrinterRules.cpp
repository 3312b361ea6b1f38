/*
 * Translates between paper codes and list texts by exact comparison of names, so a difference in
 * case or spacing counts as no match.
 */
#include "dialogs/PrinterRules.h"

#include "util/PaperSizes.h"

int PaperEntryIndex(const std::vector<std::string>& entries, int paperCode)
{
    if (!PaperSizes.contains(paperCode))
        return -1;
    const std::string& name = PaperSizes[paperCode].name;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

int PaperCodeOfEntry(const std::string& entry)
{
    // Codes are tried upwards, so the lowest wins if names repeat.
    for (int code = PaperSizes.lowerBound(); code <= PaperSizes.upperBound(); ++code) {
        if (PaperSizes[code].name == entry)
            return code;
    }
    return 0;
}
