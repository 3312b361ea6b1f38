#pragma once
// The paper catalogue: a display name and the sheet's size in millimetres for
// each printer paper code from 1 to 41.
#include <string>
#include <vector>

struct PaperSizeEntry {
    std::string name;
    float width = 0;    // mm
    float height = 0;   // mm
};

// Indexed by paper code; reading a code outside the filled bounds raises a
// subscript error (9) instead of reading outside the table.
class PaperSizeTable {
public:
    int lowerBound() const { return 1; }
    int upperBound() const { return static_cast<int>(entries_.size()); }
    bool contains(int code) const { return code >= 1 && code <= upperBound(); }
    const PaperSizeEntry& operator[](int code) const;

    void assign(std::vector<PaperSizeEntry> entries) { entries_ = std::move(entries); }

private:
    std::vector<PaperSizeEntry> entries_;   // code 1 at index 0
};

// The program-wide catalogue, empty until the first FillPaperSizes().
extern PaperSizeTable PaperSizes;

// Stores the 41 entries, discarding what the table held.
void FillPaperSizes();

// The paper code whose name equals name, or 0.
int PaperCodeOfName(const std::string& name);
