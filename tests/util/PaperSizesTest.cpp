/*
 * Checks the table that FillPaperSizes loads into the shared PaperSizes, where the paper code is
 * the index and each entry has a name, a width and a height in millimetres. Each test fills the
 * table itself, so it can run alone or in any order. One parameterised test compares the entries
 * with a catalogue written out here; the others cover the bounds, the lookup by name and the sizes
 * as printed text.
 */
#include "util/PaperSizes.h"
#include "util/AppError.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PaperSizes, HoldsCodesOneToFortyOneWithDistinctNames)
{
    FillPaperSizes();
    FillPaperSizes();   // again: the same contents
    EXPECT_EQ(PaperSizes.lowerBound(), 1);
    EXPECT_EQ(PaperSizes.upperBound(), 41);
    // A set drops duplicates, so 41 names at the end mean that no two codes share one.
    std::set<std::string> names;
    for (int code = 1; code <= 41; ++code)
        names.insert(PaperSizes[code].name);
    EXPECT_EQ(names.size(), 41u);
    // The codes just outside either bound have to raise AppError rather than reach a neighbouring
    // entry.
    EXPECT_THROW(PaperSizes[0], AppError);
    EXPECT_THROW(PaperSizes[42], AppError);
    // The lookup wants the full name, size text included. A part of it such as "A4" gives 0, which
    // cannot be mistaken for a paper because the codes start at 1.
    EXPECT_EQ(PaperCodeOfName("A4、210 x 297 mm"), 9);
    EXPECT_EQ(PaperCodeOfName("A4"), 0);
}

// Width comes first and is not always the shorter side: code 4 is code 3 turned, 17 x 11 inches.
struct Paper {
    int code;
    const char* name;
    float width;
    float height;
};

class PaperEntry : public ::testing::TestWithParam<Paper> {};

// The sizes are compared exactly, with no tolerance, so an expected value has to be rounded to
// single in the same way as the table's own. That is why the inch papers go through inch() below.
TEST_P(PaperEntry, MatchesTheCatalogue)
{
    FillPaperSizes();
    const auto& entry = PaperSizes[GetParam().code];
    EXPECT_EQ(entry.name, GetParam().name);
    EXPECT_EQ(entry.width, GetParam().width);
    EXPECT_EQ(entry.height, GetParam().height);
}

// Inch sizes are the inch figure times the single 25.4, rounded to single.
float inch(double value) { return static_cast<float>(value * static_cast<double>(25.4f)); }

// Every entry, as the catalogue of papers states it.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, PaperEntry,
    ::testing::Values(
        Paper{1, "レター、8 1/2 x 11 インチ", inch(8.5), inch(11.0)},
        Paper{2, "レター スモール、8 1/2 x 11 インチ", inch(8.5), inch(11.0)},
        Paper{3, "タブロイド、11 x 17 インチ", inch(11.0), inch(17.0)},
        Paper{4, "レジャー、17 x 11 インチ", inch(17.0), inch(11.0)},
        Paper{5, "リーガル、8 1/2 x 14 インチ", inch(8.5), inch(14.0)},
        Paper{6, "ステートメント、5 1/2 x 8 1/2 インチ", inch(5.5), inch(8.5)},
        Paper{7, "エグゼクティブ、7 1/2 x 10 1/2 インチ", inch(7.5), inch(10.5)},
        Paper{8, "A3、297 x 420 mm", 297, 420},
        Paper{9, "A4、210 x 297 mm", 210, 297},
        Paper{10, "A4 Small、210 x 297 mm", 210, 297},
        Paper{11, "A5、148 x 210 mm", 148, 210},
        Paper{12, "B4、250 x 354 mm", 250, 354},
        Paper{13, "B5、182 x 257 mm", 182, 257},
        Paper{14, "フォリオ、8 1/2 x 13 インチ", inch(8.5), inch(13.0)},
        Paper{15, "クォート、215 x 275 mm", 215, 275},
        Paper{16, "10 x 14 インチ", inch(10.0), inch(14.0)},
        Paper{17, "11 x 17 インチ", inch(11.0), inch(17.0)},
        Paper{18, "ノート、8 1/2 x 11 インチ", inch(8.5), inch(11.0)},
        Paper{19, "封筒 #9、3 7/8 x 8 7/8 インチ", inch(3.875), inch(8.875)},
        Paper{20, "封筒 #10、4 1/8 x 9 1/2 インチ", inch(4.125), inch(9.5)},
        Paper{21, "封筒 #11、4 1/2 x 10 3/8 インチ", inch(4.5), inch(10.375)},
        Paper{22, "封筒 #12、4 1/2 x 11 インチ", inch(4.5), inch(11.0)},
        Paper{23, "封筒 #14、5 x 11 1/2 インチ", inch(5.0), inch(11.5)},
        // The ANSI sheets: 17 x 22, 22 x 34 and 34 x 44 in.
        Paper{24, "C サイズ シート", 431.8f, 558.8f},
        Paper{25, "D サイズ シート", 558.8f, 863.6f},
        Paper{26, "E サイズ シート", 863.6f, 1117.6f},
        Paper{27, "封筒 DL、110 x 220 mm", 110, 220},
        Paper{28, "封筒 C5、162 x 229 mm", 162, 229},
        Paper{29, "封筒 C3、324 x 458 mm", 324, 458},
        Paper{30, "封筒 C4、229 x 324 mm", 229, 324},
        Paper{31, "封筒 C6、114 x 162 mm", 114, 162},
        Paper{32, "封筒 C65、114 x 229 mm", 114, 229},
        Paper{33, "封筒 B4、250 x 353 mm", 250, 353},
        Paper{34, "封筒 B5、176 x 250 mm", 176, 250},
        Paper{35, "封筒 B6、176 x 125 mm", 176, 125},
        Paper{36, "封筒、110 x 230 mm", 110, 230},
        Paper{37, "封筒 Monarch、3 7/8 x 7 1/2 インチ", inch(3.875), inch(7.5)},
        Paper{38, "封筒、3 5/8 x 6 1/2 インチ", inch(3.625), inch(6.5)},
        Paper{39, "U.S. スタンダード ファンフォールド、14 7/8 x 11 インチ", inch(14.875), inch(11.0)},
        Paper{40, "ドイツ スタンダード ファンフォールド、8 1/2 x 12 インチ", inch(8.5), inch(12.0)},
        Paper{41, "ドイツ リーガル ファンフォールド、8 1/2 x 13 インチ", inch(8.5), inch(13.0)}));

TEST(PaperSizes, InchSizesPrintAsTheirMillimetres)
{
    FillPaperSizes();
    // Codes 24 to 26 stand in the catalogue as millimetre figures instead of inch() products, so
    // they are checked here as well; 17 inches is 431.8.
    const struct { int code; const char* width; const char* height; } cases[] = {
        {1, "215.9", "279.4"}, {7, "190.5", "266.7"}, {14, "215.9", "330.2"},
        {19, "98.425", "225.425"}, {21, "114.3", "263.525"}, {39, "377.825", "279.4"},
        {24, "431.8", "558.8"}, {25, "558.8", "863.6"}, {26, "863.6", "1117.6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SingleText(PaperSizes[c.code].width), c.width) << c.code;
        EXPECT_EQ(SingleText(PaperSizes[c.code].height), c.height) << c.code;
    }
}

}
