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
    std::set<std::string> names;
    for (int code = 1; code <= 41; ++code)
        names.insert(PaperSizes[code].name);
    EXPECT_EQ(names.size(), 41u);
    EXPECT_THROW(PaperSizes[0], AppError);
    EXPECT_THROW(PaperSizes[42], AppError);
    EXPECT_EQ(PaperCodeOfName("A4、210 x 297 mm"), 9);
    EXPECT_EQ(PaperCodeOfName("A4"), 0);
}

struct Paper {
    int code;
    const char* name;
    float width;
    float height;
};

class PaperEntry : public ::testing::TestWithParam<Paper> {};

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

INSTANTIATE_TEST_SUITE_P(
    Catalogue, PaperEntry,
    ::testing::Values(Paper{1, "レター、8 1/2 x 11 インチ", 215.9f, 279.4f},
                      Paper{2, "レター スモール、8 1/2 x 11 インチ", 215.9f, 279.4f},
                      Paper{18, "ノート、8 1/2 x 11 インチ", 215.9f, 279.4f},
                      Paper{4, "レジャー、17 x 11 インチ", 431.8f, 279.4f},
                      Paper{7, "エグゼクティブ、7 1/2 x 10 1/2 インチ", 190.5f, inch(10.5)},
                      Paper{9, "A4、210 x 297 mm", 210, 297},
                      Paper{10, "A4 Small、210 x 297 mm", 210, 297},
                      Paper{14, "フォリオ、8 1/2 x 13 インチ", 215.9f, inch(13)},
                      Paper{19, "封筒 #9、3 7/8 x 8 7/8 インチ", inch(3.875), inch(8.875)},
                      // The ANSI sheets: 17 x 22, 22 x 34 and 34 x 44 in.
                      Paper{24, "C サイズ シート", 431.8f, 558.8f}, Paper{25, "D サイズ シート", 558.8f, 863.6f},
                      Paper{26, "E サイズ シート", 863.6f, 1117.6f},
                      Paper{35, "封筒 B6、176 x 125 mm", 176, 125},
                      Paper{39, "U.S. スタンダード ファンフォールド、14 7/8 x 11 インチ", inch(14.875), 279.4f},
                      Paper{41, "ドイツ リーガル ファンフォールド、8 1/2 x 13 インチ", 215.9f, inch(13)}));

TEST(PaperSizes, InchSizesPrintAsTheirMillimetres)
{
    FillPaperSizes();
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
