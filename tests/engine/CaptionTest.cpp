/*
 * Checks how a long path is cut for display, how a caption mode with no meaning is refused, and
 * how a picture box's coordinate system is saved and restored. The path checks run once for each
 * row of a table, while the other two are single tests that build their own objects. The scale
 * test is one sequence in which every switch starts from the scale the previous one left, so its
 * steps can't be reordered.
 */
#include "FakeHost.h"

#include "engine/FigureCaption.h"
#include "engine/SwitchScale.h"
#include "util/AppError.h"

#include <gtest/gtest.h>

namespace {

struct ShortenCase {
    const char* path;
    // Bounds the tail rather than the result: the tail may have limit - 3 characters and the head
    // comes on top, so 12 allows the 9 of "/file.dat" and yields 15 in all.
    int limit;
    const char* expected;
};

class ShortenPathTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenPathTest, KeepsTheHeadAndAsMuchTailAsFits)
{
    EXPECT_EQ(ShortenPath(GetParam().path, GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ShortenPathTest,
    ::testing::Values(ShortenCase{"C:/dir/sub/file.dat", 12, "C:/.../file.dat"},
                      ShortenCase{"C:/dir/sub/file.dat", 18, "C:/.../sub/file.dat"},
                      // The first cut whose tail is exactly limit - 3 long wins.
                      ShortenCase{"C:/dir/sub/file.dat", 16, "C:/.../sub/file.dat"},
                      ShortenCase{"C:/dir/sub/file.dat", 15, "C:/.../file.dat"},
                      ShortenCase{"C:/dir/sub/file.dat", 19, "C:/dir/sub/file.dat"},   // just fits
                      ShortenCase{"C:/dir/sub/", 5, "C:/.../"},   // the last character is a separator
                      ShortenCase{"C:/Program Files/data/sample/mesh01.dat", 25, "C:/.../sample/mesh01.dat"},
                      ShortenCase{"/home/user/data/sample/mesh01.dat", 25, "/.../sample/mesh01.dat"},
                      ShortenCase{"/a/b/c.dat", 0, "/a/b/c.dat"},
                      ShortenCase{"0123456789012345678901234567890123456789", 0,
                                  "0123456789012345678901234567890123456789"},
                      ShortenCase{"abcdefghij", 5, "...abcdefghij"},
                      ShortenCase{"/データ/測定/メッシュ/結果.dat", 12, "/.../結果.dat"}));

TEST(SetFigureCaption, AModeOutsideTheTwoIsAnInternalError)
{
    FakeHost host;
    try {
        SetFigureCaption(static_cast<CaptionMode>(2));
        // Reached only when the call returns without throwing.
        FAIL();
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), 51);
    }
}

TEST(SwitchScale, RoundTripKeepsTheUserScaleAndASecondSaveLosesTheFirst)
{
    platform::PictureBox box;
    box.setWidth(3000);
    box.setHeight(1500);
    // Corners, not sizes: the width is 190 - (-10) = 200 and the height -50 - 50 = -100, negative
    // because y grows upwards.
    box.scale(-10, 50, 190, -50);
    box.setCurrentX(20);
    box.setCurrentY(5);

    SwitchScale(box, ScaleSwitch::ToTwips);
    EXPECT_EQ(box.scaleMode(), 1);
    SwitchScale(box, ScaleSwitch::Back);
    EXPECT_DOUBLE_EQ(box.scaleLeft(), -10);
    EXPECT_DOUBLE_EQ(box.scaleTop(), 50);
    EXPECT_DOUBLE_EQ(box.scaleWidth(), 200);
    EXPECT_DOUBLE_EQ(box.scaleHeight(), -100);
    // The current point has to return in user units as well; the tolerance leaves room for
    // rounding in the conversions.
    EXPECT_NEAR(box.currentX(), 20, 1e-9);
    EXPECT_NEAR(box.currentY(), 5, 1e-9);

    SwitchScale(box, ScaleSwitch::ToTwips);
    SwitchScale(box, ScaleSwitch::ToPixels);   // the saved scale is now the twips one
    SwitchScale(box, ScaleSwitch::Back);
    // Had the first save survived, these would be -10 and 200 again.
    EXPECT_DOUBLE_EQ(box.scaleLeft(), 0);
    EXPECT_DOUBLE_EQ(box.scaleWidth(), 3000);
}

}
