/*
 * Holds the fixed list of sheets and builds the program-wide lookup table from it. FillPaperSizes
 * walks the list in order, converts the sizes to single-precision millimetres and hands the result
 * to the table; until then a lookup by code throws and a lookup by name gives 0. The millimetre
 * methods of a sheet work from its own double figures and need no filled table.
 */
#include "util/PaperSizes.h"

#include "util/AppError.h"

PaperSizeTable PaperSizes;

namespace {

constexpr PaperSheet inchPaper(const char* name, double width, double height)
{
    return {name, width, height, PaperUnit::Inch};
}

constexpr PaperSheet mmPaper(const char* name, double width, double height)
{
    return {name, width, height, PaperUnit::Millimetre};
}

// Inch sizes: the inch figure times the single-precision 25.4, formed in
// double precision, then rounded to single precision (10.5 in gives 266.7).
float catalogueMillimetres(double value, PaperUnit unit)
{
    // The catalogue's millimetre figures are whole numbers, which single precision holds exactly.
    if (unit == PaperUnit::Millimetre)
        return static_cast<float>(value);
    return static_cast<float>(value * static_cast<double>(25.4f));
}

// Inch figures are whole eighths, so value * 254 is exact and the one
// division rounds to the double nearest the decimal size.
double exactMillimetres(double value, PaperUnit unit)
{
    // The order matters: value * 254 runs first, in double, so 3.875 gives 984.25 and then 98.425.
    // Putting 254 / 10 in brackets would divide integers and scale by 25.
    return unit == PaperUnit::Inch ? value * 254 / 10 : value;
}

}

double PaperSheet::widthMillimetres() const { return exactMillimetres(width, unit); }
double PaperSheet::heightMillimetres() const { return exactMillimetres(height, unit); }

const PaperSizeEntry& PaperSizeTable::operator[](int code) const
{
    // Checked before the cast below, where code 0 would wrap to a huge unsigned index.
    if (!contains(code))
        throw AppError(err::Subscript, "paper code " + std::to_string(code) + " is not in the catalogue");
    return entries_[static_cast<std::size_t>(code - 1)];
}

const std::array<PaperSheet, PaperCodeCount>& PaperCatalogue()
{
    // A row's position is its paper code, so the order must stay: A4 is the ninth row and has code
    // 9. With a row missing the array would still compile, leaving a last sheet with a null name
    // from which FillPaperSizes would build a std::string.
    static constexpr std::array<PaperSheet, PaperCodeCount> catalogue{
        inchPaper("レター、8 1/2 x 11 インチ", 8.5, 11),
        inchPaper("レター スモール、8 1/2 x 11 インチ", 8.5, 11),
        inchPaper("タブロイド、11 x 17 インチ", 11, 17),
        inchPaper("レジャー、17 x 11 インチ", 17, 11),
        inchPaper("リーガル、8 1/2 x 14 インチ", 8.5, 14),
        inchPaper("ステートメント、5 1/2 x 8 1/2 インチ", 5.5, 8.5),
        inchPaper("エグゼクティブ、7 1/2 x 10 1/2 インチ", 7.5, 10.5),
        mmPaper("A3、297 x 420 mm", 297, 420),
        mmPaper("A4、210 x 297 mm", 210, 297),
        mmPaper("A4 Small、210 x 297 mm", 210, 297),
        mmPaper("A5、148 x 210 mm", 148, 210),
        mmPaper("B4、250 x 354 mm", 250, 354),
        mmPaper("B5、182 x 257 mm", 182, 257),
        inchPaper("フォリオ、8 1/2 x 13 インチ", 8.5, 13),
        mmPaper("クォート、215 x 275 mm", 215, 275),
        inchPaper("10 x 14 インチ", 10, 14),
        inchPaper("11 x 17 インチ", 11, 17),
        inchPaper("ノート、8 1/2 x 11 インチ", 8.5, 11),
        inchPaper("封筒 #9、3 7/8 x 8 7/8 インチ", 3.875, 8.875),
        inchPaper("封筒 #10、4 1/8 x 9 1/2 インチ", 4.125, 9.5),
        inchPaper("封筒 #11、4 1/2 x 10 3/8 インチ", 4.5, 10.375),
        inchPaper("封筒 #12、4 1/2 x 11 インチ", 4.5, 11),
        inchPaper("封筒 #14、5 x 11 1/2 インチ", 5, 11.5),
        // The ANSI C, D and E sheets.
        inchPaper("C サイズ シート", 17, 22),
        inchPaper("D サイズ シート", 22, 34),
        inchPaper("E サイズ シート", 34, 44),
        mmPaper("封筒 DL、110 x 220 mm", 110, 220),
        mmPaper("封筒 C5、162 x 229 mm", 162, 229),
        mmPaper("封筒 C3、324 x 458 mm", 324, 458),
        mmPaper("封筒 C4、229 x 324 mm", 229, 324),
        mmPaper("封筒 C6、114 x 162 mm", 114, 162),
        mmPaper("封筒 C65、114 x 229 mm", 114, 229),
        mmPaper("封筒 B4、250 x 353 mm", 250, 353),
        mmPaper("封筒 B5、176 x 250 mm", 176, 250),
        mmPaper("封筒 B6、176 x 125 mm", 176, 125),
        mmPaper("封筒、110 x 230 mm", 110, 230),
        inchPaper("封筒 Monarch、3 7/8 x 7 1/2 インチ", 3.875, 7.5),
        inchPaper("封筒、3 5/8 x 6 1/2 インチ", 3.625, 6.5),
        inchPaper("U.S. スタンダード ファンフォールド、14 7/8 x 11 インチ", 14.875, 11),
        inchPaper("ドイツ スタンダード ファンフォールド、8 1/2 x 12 インチ", 8.5, 12),
        inchPaper("ドイツ リーガル ファンフォールド、8 1/2 x 13 インチ", 8.5, 13),
    };
    return catalogue;
}

void FillPaperSizes()
{
    // Built aside first, so an exception while filling leaves the old table as it was.
    std::vector<PaperSizeEntry> entries;
    for (const PaperSheet& sheet : PaperCatalogue()) {
        entries.push_back({sheet.name, catalogueMillimetres(sheet.width, sheet.unit),
                           catalogueMillimetres(sheet.height, sheet.unit)});
    }
    // Replaces the table's storage, so references obtained earlier from operator[] no longer hold.
    PaperSizes.assign(std::move(entries));
}

int PaperCodeOfName(const std::string& name)
{
    // On an empty table the upper bound is 0 and the loop does not run. Names must match in full:
    // "A4" alone finds nothing.
    for (int code = PaperSizes.lowerBound(); code <= PaperSizes.upperBound(); ++code) {
        if (PaperSizes[code].name == name)
            return code;
    }
    return 0;
}
