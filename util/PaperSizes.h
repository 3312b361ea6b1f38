#pragma once
// The paper catalogue: a display name and the sheet's size for each printer
// paper code from 1 to 41, one table for the dialogs and the printer layer.
#include <array>
#include <string>
#include <vector>

struct PaperSizeEntry {
    std::string name;
    float width = 0;    // mm
    float height = 0;   // mm
};

inline constexpr int PaperCodeCount = 41;

// A sheet as its paper code defines it, in the unit it is sold in.
enum class PaperUnit { Millimetre, Inch };
struct PaperSheet {
    const char* name;
    double width;
    double height;
    PaperUnit unit;

    // The size in millimetres, as exactly as the decimal figures read
    // (8.5 in gives 215.9).
    double widthMillimetres() const;
    double heightMillimetres() const;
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

// Every sheet, code 1 at index 0: FillPaperSizes() stores them with their
// sizes in single-precision millimetres, and the printer layer matches page
// sizes against them.
const std::array<PaperSheet, PaperCodeCount>& PaperCatalogue();

// The program-wide catalogue, empty until the first FillPaperSizes().
extern PaperSizeTable PaperSizes;

// Stores the 41 entries, discarding what the table held.
void FillPaperSizes();

// The paper code whose name equals name, or 0.
int PaperCodeOfName(const std::string& name);
