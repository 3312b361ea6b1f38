/*
 * Checks how LayoutFigure turns a window's inner size, the bar thicknesses and the picture's size
 * into scroll bars and a corner box. A table of cases covers which bars show and how far they
 * scroll, including a bar that is needed only because the other takes room. A separate test covers
 * the bars' places and the rounding and limits of ScrollMax.
 */
#include "figure/FigureLayout.h"

#include <gtest/gtest.h>

namespace {

// With both bars showing, a Max is the picture's extent less the room beside the other bar: 9000 -
// (6000 - 255) = 3255 across.
struct LayoutCase {
    const char* name;
    FigureLayoutInput in;
    bool h, v, corner;
    int hMax, vMax;
};

class FigureLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FigureLayoutTest, PlacesBarsAndCorner)
{
    const auto& c = GetParam();
    const FigureLayoutResult r = LayoutFigure(c.in);
    EXPECT_EQ(r.hBarVisible, c.h);
    EXPECT_EQ(r.vBarVisible, c.v);
    EXPECT_EQ(r.cornerVisible, c.corner);
    // A hidden bar's Max is not compared, so the zeros given for hidden bars in the table are only
    // fillers.
    if (c.h)
        EXPECT_EQ(r.hBarMax, c.hMax);
    if (c.v)
        EXPECT_EQ(r.vBarMax, c.vMax);
}

// Window 6000 x 4000 twips inner size, bars 255 thick, unless a case says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureLayoutTest,
    ::testing::Values(
        LayoutCase{"bigger than the picture", {6000, 4000, 255, 255, 5000, 3000}, false, false, false, 0, 0},
        LayoutCase{"narrower, tall enough", {6000, 4000, 255, 255, 9000, 3000}, true, false, false, 3000, 0},
        LayoutCase{"lower, narrow picture", {6000, 4000, 255, 255, 5000, 9000}, false, true, false, 0, 5000},
        LayoutCase{"both, each Max counts the other bar", {6000, 4000, 255, 255, 9000, 9000}, true, true, true,
                   3255, 5255},
        LayoutCase{"width fits only without the vertical bar", {6000, 4000, 255, 255, 5900, 9000}, true, true,
                   true, 155, 5255},
        LayoutCase{"height needs room for the horizontal bar", {6000, 4000, 255, 255, 9000, 3900}, true, true,
                   true, 3255, 155},
        LayoutCase{"within one twip counts as fitting", {6000, 4000, 255, 255, 5745.5, 4000.5}, false, false,
                   false, 0, 0},
        LayoutCase{"minimised", {6000, 0, 255, 255, 9000, 9000}, false, false, false, 0, 0},
        LayoutCase{"lower than a bar", {6000, 200, 255, 255, 9000, 9000}, false, true, false, 0, 8800},
        LayoutCase{"A4 in a small window", {4500, 3000, 255, 255, 11910, 16845}, true, true, true, 7665, 14100}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores here, so "lower, narrow picture"
        // becomes "lower__narrow_picture". The names must stay distinct after this.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(FigureLayout, BarGeometryFollowsTheWindow)
{
    // The thicknesses differ, 255 for the horizontal bar and 240 for the vertical, so that mixing
    // them up shows.
    const FigureLayoutResult r = LayoutFigure({6000, 4000, 255, 240, 9000, 9000});
    EXPECT_EQ(r.hBarTop, 4000 - 255);
    EXPECT_EQ(r.hBarWidth, 6000 - 240);
    EXPECT_EQ(r.vBarLeft, 6000 - 240);
    EXPECT_EQ(r.vBarHeight, 4000 - 255);
    EXPECT_EQ(r.cornerLeft, 6000 - 240);
    EXPECT_EQ(r.cornerTop, 4000 - 255);
    // Halves round to the even number, negative values give 0, and large ones stop at 32767, the
    // top of a signed 16-bit integer.
    EXPECT_EQ(ScrollMax(2.5), 2);
    EXPECT_EQ(ScrollMax(3.5), 4);
    EXPECT_EQ(ScrollMax(-10), 0);
    EXPECT_EQ(ScrollMax(40000), 32767);
}

}
