// The picture box, checked by the pixels of its kept image.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/PictureBox.h"
#include "platform/PrinterSurface.h"
#include "platform/SystemColors.h"
#include "util/AppError.h"

using namespace platform;

namespace {

// A Color keeps red in its low byte and blue in its high one, the reverse of the pixels that at()
// returns: Color 0x0000FF reads back as 0xFF0000. White and black are the same in both orders.
constexpr Color White = 0xFFFFFF;
constexpr Color Black = 0x000000;

// A 100 x 60 pixel box in pixel units on white.
class PictureBoxTest : public ::testing::Test {
protected:
    // Width and height are in twips, 15 to the pixel, and stay so whatever the scale mode is.
    // Pixel units are chosen here so that the drawing coordinates in the tests equal the pixel
    // positions they look up.
    void SetUp() override
    {
        box.setWidth(100 * 15);
        box.setHeight(60 * 15);
        box.setBackColor(White);
        box.setScaleMode(scale_mode::Pixels);
    }

    // The mask drops the alpha byte, so expected values are written as plain 0xRRGGBB. The point
    // must lie inside the image.
    QRgb at(int x, int y) const { return box.image().pixel(x, y) & 0xFFFFFF; }
    // qGray weighs the channels, so pure red (87) and pure blue (39) count as dark too. The check
    // tells a line from its ground only where the ground is light.
    bool dark(int x, int y) const { return qGray(at(x, y)) < 128; }

    // '#' for each pixel of row y in [x0, x1) that differs from white.
    std::string run(int y, int x0, int x1) const
    {
        std::string s;
        for (int x = x0; x < x1; ++x)
            s += at(x, y) == 0xFFFFFF ? '.' : '#';
        return s;
    }

    PictureBox box;
};

// Turns the outcome of an action into a number that a table can hold: the number of the AppError
// thrown, or 0 if the action returns. An exception of another type passes through and fails the
// test.
int ExpectCode(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

}

TEST_F(PictureBoxTest, PaperSizeInTwipsGivesWholePixels)
{
    EXPECT_DOUBLE_EQ(box.twipsPerPixelX(), 15);
    EXPECT_DOUBLE_EQ(box.twipsPerPixelY(), 15);
    // 210 mm is 11907 twips or 793.8 pixels, and 297 mm is about 1122.7 pixels. Both go to the
    // nearest whole pixel, 794 and 1123.
    box.setWidth(210 * 56.7f);
    box.setHeight(297 * 56.7f);
    // The qualified call is needed because the box's own width() hides the widget's and answers in
    // twips.
    EXPECT_EQ(box.QWidget::width(), 794);
    EXPECT_EQ(box.QWidget::height(), 1123);
    EXPECT_EQ(box.image().size(), QSize(794, 1123));
    // What is read back is the size taken, 794 * 15 = 11910 twips, and not the 11907 asked for.
    EXPECT_DOUBLE_EQ(box.width(), 794 * 15);
    EXPECT_DOUBLE_EQ(box.height(), 1123 * 15);
    // 7.5 and 8.5 pixels: halves go to the even pixel.
    box.setWidth(7.5 * 15);
    box.setHeight(8.5 * 15);
    // The pair tells the rounding rules apart: rounding halves up would give 8 x 9, and cutting
    // off the fraction 7 x 8.
    EXPECT_EQ(box.image().size(), QSize(8, 8));
}

TEST_F(PictureBoxTest, ResizeKeepsTheDrawingAndFillsNewAreaWithBackColor)
{
    box.line(0, 5, 99, 5);
    box.setWidth(150 * 15);
    EXPECT_TRUE(dark(50, 5));
    // Column 120 lies in the strip added by widening from 100 to 150 pixels. Row 5 shows that the
    // old line is not stretched into it, row 30 that the rest is filled as well.
    EXPECT_EQ(at(120, 5), 0xFFFFFFu);
    EXPECT_EQ(at(120, 30), 0xFFFFFFu);
}

TEST_F(PictureBoxTest, BackColorWipesTheBox)
{
    // The diagonal runs from corner to corner, so any part of it that outlives the colour change
    // fails the pixel loop below.
    box.line(0, 0, 99, 59);
    box.setBackColor(0x0000FF);   // red
    const QImage& img = box.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFF0000u);
}

// Draws one line per mode with pen p over ground d and compares the pixel with the bitwise result.
// Mode 7, for example, gives 0x336699 ^ 0x5A3CF0 = 0x695A69, and mode 9 gives p & d = 0x122490.
// The two colours are such that every listed mode has a different result, so no mode can pass for
// another.
TEST_F(PictureBoxTest, DrawModesAreRasterOperations)
{
    const QRgb d = 0x336699;
    const QRgb p = 0x5A3CF0;
    struct Case { int mode; QRgb expected; };
    // Inverting also sets the top byte, which at() has masked away, hence the mask on ~d and ~p.
    const Case cases[] = {
        {13, p}, {7, p ^ d}, {6, ~d & 0xFFFFFF}, {4, ~p & 0xFFFFFF},
        {1, 0x000000}, {16, 0xFFFFFF}, {11, d}, {9, p & d}, {15, p | d},
    };
    for (const Case& c : cases) {
        // Setting the back colour wipes the previous line, so each case starts on plain d,
        // whatever mode the case before left set.
        box.setBackColor(ToColorValue(QColor(d)));
        box.setForeColor(ToColorValue(QColor(p)));
        box.setDrawMode(c.mode);
        box.line(10, 10, 40, 10);
        EXPECT_EQ(at(20, 10), c.expected) << "DrawMode " << c.mode;
        // The row below the line must stay plain d: a one-pixel pen may not bleed into its
        // neighbours.
        EXPECT_EQ(at(20, 11), d) << "DrawMode " << c.mode;
    }
}

// Rests on (d ^ p) ^ p = d for each pixel. Where the pen crosses the green line, 0x00FF00 ^
// 0xFF00FF gives 0xFFFFFF, and the second pass gives 0x00FF00 again.
TEST_F(PictureBoxTest, XorTwiceRestoresTheImage)
{
    box.setForeColor(0x00FF00);
    box.line(5, 5, 90, 50);
    // copy() takes the pixels themselves, so later drawing in the box cannot change the picture
    // compared against.
    const QImage before = box.image().copy();
    box.setDrawMode(7);
    box.setDrawWidth(3);
    box.line(0, 30, 99, 20, 0xFF00FF);
    // Without this check, a pen that drew nothing at all would pass the test.
    EXPECT_NE(box.image(), before);
    box.line(0, 30, 99, 20, 0xFF00FF);
    EXPECT_EQ(box.image(), before);
}

// Each pattern is read from the line's first pixel, where the first dash begins. In pixels on and
// off, style 1 repeats 18-6, style 2 repeats 3-3, style 3 repeats 9-6-3-6 and style 4 repeats
// 9-3-3-3-3-3. The lines run on to x = 80, so their ends stay out of the 40 pixels compared.
TEST_F(PictureBoxTest, DrawStylesUseTheClassicPatterns)
{
    struct Case { int style; std::string pattern; };
    const Case cases[] = {
        {0, std::string(40, '#')},
        {1, std::string(18, '#') + std::string(6, '.') + std::string(16, '#')},
        {2, "###...###...###...###...###...###...###."},
        {3, "#########......###......#########......#"},
        {4, "#########...###...###...#########...###."},
    };
    int y = 5;
    for (const Case& c : cases) {
        box.setDrawStyle(c.style);
        box.line(10, y, 80, y);
        EXPECT_EQ(run(y, 10, 50), c.pattern) << "DrawStyle " << c.style;
        // Each style gets a row of its own, so one pattern cannot fill the gaps of another. After
        // five styles y is 30, a row still blank for the invisible pen.
        y += 5;
    }
    box.setDrawStyle(5);   // invisible
    box.line(10, y, 80, y);
    EXPECT_EQ(run(y, 0, 100), std::string(100, '.'));
}

TEST_F(PictureBoxTest, WideStyledPenDrawsSolidRows)
{
    box.setDrawWidth(2);
    box.setDrawStyle(2);
    box.line(10, 20, 80, 20);
    // Counts the dark rows in one column, which is the thickness of the line there.
    int rows = 0;
    for (int y = 10; y < 30; ++y)
        rows += dark(40, y) ? 1 : 0;
    EXPECT_EQ(rows, 2);
    // With a one-pixel pen, style 2 would leave x = 43 blank: it is 33 pixels from the start, and
    // 33 % 6 = 3 is the first pixel of a gap.
    EXPECT_TRUE(dark(41, 20) && dark(42, 20) && dark(43, 20));   // no gaps
}

TEST_F(PictureBoxTest, FlippedScalePutsUserPointsOnTheirPixels)
{
    box.scale(0, 60, 100, 0);   // y grows upwards from the bottom edge
    EXPECT_EQ(box.scaleMode(), scale_mode::User);
    // The height is bottom minus top, 0 - 60, and its minus sign is what turns the y axis over.
    EXPECT_DOUBLE_EQ(box.scaleHeight(), -60);
    box.line(10, 10, 50, 10);
    // User y = 10 lies (10 - 60) / -60 of the way down the 60 rows, which is row 50. Row 10 would
    // be hit if the flip were ignored.
    EXPECT_TRUE(dark(30, 50));
    EXPECT_FALSE(dark(30, 10));
    // The pen is reported in user units, so y is 10 and not pixel row 50.
    EXPECT_DOUBLE_EQ(box.currentX(), 50);
    EXPECT_DOUBLE_EQ(box.currentY(), 10);
}

// The pen stands for a place on the surface, and a change of scale only restates it in new units.
// It stays at pixel (100, 50) throughout: 1500 twips, 100 pixels, about 26.46 mm, then 50 in the
// user scale.
TEST_F(PictureBoxTest, PenKeepsItsPlaceThroughScaleChanges)
{
    box.setScaleMode(scale_mode::Twips);
    EXPECT_DOUBLE_EQ(box.scaleWidth(), 1500);
    box.setCurrentX(1500);
    box.setCurrentY(750);
    box.setScaleMode(scale_mode::Pixels);
    EXPECT_DOUBLE_EQ(box.currentX(), 100);
    EXPECT_DOUBLE_EQ(box.currentY(), 50);
    box.setScaleMode(scale_mode::Millimetres);
    EXPECT_NEAR(box.currentX(), 1500 / 56.7f, 1e-6);
    // Here 100 pixels span -50 to 50 and 60 pixels span 0 to 120, so pixel (100, 50) becomes (50,
    // 100).
    box.scale(-50, 0, 50, 120);
    EXPECT_NEAR(box.currentX(), 50, 1e-9);
    EXPECT_NEAR(box.currentY(), 100, 1e-9);
    // Going back to the first unit must give the first value, so the conversions in between may
    // not add up their rounding.
    box.setScaleMode(scale_mode::Twips);
    EXPECT_NEAR(box.currentX(), 1500, 1e-9);
}

TEST_F(PictureBoxTest, LinesLeaveThePenAtTheirEnd)
{
    box.line(10, 10, 20, 20);
    EXPECT_DOUBLE_EQ(box.currentX(), 20);
    // The step counts from the pen: (20, 20) plus (5, -3) is (25, 17), which is also where the
    // next lineTo starts.
    box.lineStep(5, -3);
    EXPECT_DOUBLE_EQ(box.currentX(), 25);
    EXPECT_DOUBLE_EQ(box.currentY(), 17);
    box.lineTo(40, 30, 0x0000FF);
    EXPECT_DOUBLE_EQ(box.currentX(), 40);
    EXPECT_DOUBLE_EQ(box.currentY(), 30);
    // From (25, 17) to (40, 30) the line is at 17 + 7 * 13 / 15, about 23.07, when x = 32, so it
    // passes through row 23.
    EXPECT_EQ(at(32, 23), 0xFF0000u);   // in its own colour
}

TEST_F(PictureBoxTest, FarEndsAreClampedNotDrawnWild)
{
    // Far beyond what the painter itself handles: its lines then go astray
    // or vanish.
    const double far = 1e30;
    const double infinite = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        int width;
        int visible;   // pixels of the line inside the box, along it
    };
    // The visible counts follow from the 100 x 60 box. From x = 10 to 99 there are 90 pixels; up
    // the diagonal from (40, 50) the top edge ends the line after 51; on y = x / 2 the right edge
    // is met first, after 100.
    const Case cases[] = {
        {"far right", 10, 30, 1e12, 30, 1, 90},
        {"far left", 60, 20, -far, 20, 1, 61},
        {"far down the diagonal", 0, 0, far, far, 1, 60},
        {"far up the diagonal", 40, 50, 40 + far, 50 - far, 1, 51},
        {"far along a gentle slope", 0, 0, 1e12, 5e11, 1, 100},
        {"a wide pen far right", 10, 30, 1e300, 30, 3, 90},
        {"infinitely far right", 10, 30, infinite, 30, 1, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.cls();
        box.setDrawWidth(c.width);
        box.line(c.x1, c.y1, c.x2, c.y2);
        // Only the drawing is clamped. The comparison is exact, so a clamped value stored as the
        // pen's place would fail.
        EXPECT_EQ(box.currentX(), c.x2);   // the pen goes to the far end itself
        EXPECT_EQ(box.currentY(), c.y2);
        // Every pixel drawn lies on the true line, on the far end's side of
        // the start, and the whole visible part is drawn.
        const double dx = std::isinf(c.x2) ? 1 : c.x2 - c.x1;
        // An infinite end is replaced by the direction (1, 0), that of the one infinite case.
        // Infinity divided by infinity is not a number, and comparisons with that are false, so no
        // pixel would ever count as astray.
        const double dy = std::isinf(c.x2) ? 0 : c.y2 - c.y1;
        // hypot avoids squaring the differences, which would overflow at 1e300.
        const double length = std::hypot(dx, dy);
        int drawn = 0, astray = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x) {
                if (!dark(x, y))
                    continue;
                ++drawn;
                // The cross product divided by the length is the distance from the true line; the
                // dot product in the next statement gives the signed distance from the start along
                // it.
                const double across = std::abs((x - c.x1) * dy - (y - c.y1) * dx) / length;
                const double along = ((x - c.x1) * dx + (y - c.y1) * dy) / length;
                // Half the pen plus half a pixel is allowed sideways, which is 2 pixels for a pen
                // of 3. Behind the start one pen width is allowed, as room for the line's cap.
                astray += across > c.width / 2.0 + 0.5 || along < -c.width;
            }
        EXPECT_EQ(astray, 0);
        // The margin covers the cap and rounding at the ends. The wide pen must darken 270 pixels,
        // give or take 6.
        EXPECT_NEAR(drawn, c.visible * c.width, 2 * c.width);
    }
}

TEST_F(PictureBoxTest, PrintPutsTextInItsBoxAndMovesThePen)
{
    box.setCurrentX(10);
    box.setCurrentY(10);
    // Measured before printing and in pixel units, so the sizes can be compared directly with the
    // pen and with pixel positions. No font is set here, so the bounds below are loose and mainly
    // rule out empty measures.
    const double w = box.textWidth("Hg8");
    const double h = box.textHeight("Hg8");
    EXPECT_GT(w, 5);
    EXPECT_GT(h, 8);
    box.print("Hg8");
    EXPECT_DOUBLE_EQ(box.currentX(), 10 + w);
    EXPECT_DOUBLE_EQ(box.currentY(), 10);
    int inside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            if (dark(x, y)) {
                ++inside;
                // The text hangs down and to the right from the pen, and no ink may leave the
                // measured box, not even the tail of the g.
                EXPECT_TRUE(x >= 10 && x <= 10 + w && y >= 10 && y <= 10 + h) << x << "," << y;
            }
    // Keeps the loop above from passing because nothing was printed.
    EXPECT_GT(inside, 10);
}

TEST_F(PictureBoxTest, TransparentTextKeepsTheBackgroundOpaqueTextFillsItsBox)
{
    const Color blue = 0xFF0000;
    auto countBlue = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += at(x, y) == 0x0000FF ? 1 : 0;
        return n;
    };
    // The same text is printed over solid blue in both modes, and the blue left inside its box
    // tells whether the background was painted.
    for (bool transparent : {true, false}) {
        box.cls();
        box.setFillStyle(0);
        box.setFillColor(blue);
        // The outline takes the fore colour, so it is made blue as well before the polygon covers
        // the whole box, and black only afterwards for the text.
        box.setForeColor(blue);
        box.polygon({{0, 0}, {99, 0}, {99, 59}, {0, 59}});
        box.setForeColor(Black);
        box.setFontTransparent(transparent);
        box.setCurrentX(10);
        box.setCurrentY(10);
        // Cutting off the fractions keeps the counted area within the measured text box.
        const int w = int(box.textWidth("WWW"));
        const int h = int(box.textHeight("WWW"));
        box.print("WWW");
        // Transparent text must leave more than a quarter of its box blue between the strokes.
        // Opaque text may leave none, judged one pixel in from each edge so that rounding at the
        // rim does not matter.
        if (transparent)
            EXPECT_GT(countBlue(10, 10, 10 + w, 10 + h), w * h / 4);
        else
            EXPECT_EQ(countBlue(11, 11, 10 + w - 1, 10 + h - 1), 0);
        // This point lies outside the text box, so it must stay blue in both modes.
        EXPECT_EQ(at(5, 5), 0x0000FFu);
    }
}

TEST_F(PictureBoxTest, CircleIsOutlinedInForeColorAndFilledByFillStyle)
{
    box.setFillStyle(0);
    box.setFillColor(0x0000FF);
    // circle() takes only a radius. The centre is the pen, which must be set first and is not
    // moved by the call.
    box.setCurrentX(50);
    box.setCurrentY(30);
    box.circle(10);
    EXPECT_EQ(at(50, 30), 0xFF0000u);
    EXPECT_EQ(at(53, 27), 0xFF0000u);
    // The left edge falls at x = 50 - 10 = 40, and rounding may put it one pixel further in.
    EXPECT_TRUE(dark(40, 30) || dark(41, 30));
    EXPECT_EQ(at(64, 30), 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(box.currentX(), 50);

    box.cls();
    // Style 1 leaves the inside hollow: after the same circle, its centre is still the white of
    // the box.
    box.setFillStyle(1);
    box.setCurrentX(50);
    box.setCurrentY(30);
    box.circle(10);
    EXPECT_EQ(at(50, 30), 0xFFFFFFu);
}

TEST_F(PictureBoxTest, FloodFillStopsAtTheBorder)
{
    box.line(20, 10, 60, 10);
    box.lineTo(60, 50);
    box.lineTo(20, 50);
    // Closes the outline. Through a gap the fill would spread over the rest of the box.
    box.lineTo(20, 10);
    box.setFillColor(0x00FF00);
    box.floodFill({30, 30}, Black);
    EXPECT_EQ(at(30, 30), 0x00FF00u);
    // The inner corners touch the border on two sides, so they show that the fill reaches right up
    // to it.
    EXPECT_EQ(at(21, 11), 0x00FF00u);
    EXPECT_EQ(at(59, 49), 0x00FF00u);
    EXPECT_EQ(at(20, 30), 0x000000u);
    EXPECT_EQ(at(10, 30), 0xFFFFFFu);
    EXPECT_EQ(at(61, 30), 0xFFFFFFu);

    const QImage before = box.image().copy();
    box.setFillColor(0x0000FF);
    box.floodFill({20, 30}, Black);    // on the border
    // Columns -1 and 100 are the nearest ones outside 0 to 99. A start there, or on the border
    // colour, must change nothing.
    box.floodFill({-1, 30}, Black);    // outside
    box.floodFill({100, 30}, Black);
    EXPECT_EQ(box.image(), before);

    box.setFillColor(White);           // the fill colour may equal the region's own
    // A fill that knew its finished pixels by colour alone would find white ones again without
    // end, so the call returning at all is part of the check.
    box.floodFill({5, 5}, Black);
    EXPECT_EQ(at(5, 5), 0xFFFFFFu);
}

TEST_F(PictureBoxTest, SystemColorsComeFromThePalette)
{
    const QPalette pal = box.palette();
    EXPECT_EQ(ResolveColor(SystemButtonFace, pal), pal.color(QPalette::Button));
    EXPECT_EQ(ResolveColor(SystemActiveTitleBar, pal), pal.color(QPalette::Active, QPalette::Highlight));
    // A system value without a palette colour of its own comes out black, not as the dark red that
    // its low byte 0x63 would give.
    EXPECT_EQ(ResolveColor(0x80000063, pal), QColor(Qt::black));
    // For plain values the low byte is red: 0x00336699 becomes red 0x99, green 0x66, blue 0x33,
    // and ToColorValue turns it back.
    EXPECT_EQ(ResolveColor(0x00336699, pal), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(ToColorValue(QColor(0x99, 0x66, 0x33)), 0x00336699u);

    box.setBackColor(SystemButtonFace);
    EXPECT_EQ(at(50, 30), pal.color(QPalette::Button).rgb() & 0xFFFFFF);
}

TEST_F(PictureBoxTest, BandIsShownOverTheImageButNeverPartOfIt)
{
    // The rectangle is in twips although the scale is in pixels. It covers columns 10 to 49 and
    // rows 10 to 39, so the edges looked for below are 49 and 39.
    box.setBand(true, QRectF(10 * 15, 10 * 15, 40 * 15, 30 * 15));
    EXPECT_TRUE(box.bandVisible());
    const QImage kept = box.image().copy();
    // grab() paints the widget as it is shown, band included. The conversion gives the copy the
    // format of the kept image, which comparing whole images also needs.
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(kept.pixel(11, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(11, 10) & 0xFFFFFF, 0x000000u);   // inverted white
    int differing = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            if (kept.pixel(x, y) != shown.pixel(x, y)) {
                ++differing;
                EXPECT_TRUE(x == 10 || x == 49 || y == 10 || y == 39) << x << "," << y;
            }
    // A solid outline would change 2 * 40 + 2 * 28 = 136 pixels. The lower bound leaves room for a
    // broken line but not for a missing one.
    EXPECT_GT(differing, 40);

    box.setBand(false, box.band());
    // With the band hidden, the widget must show the kept image exactly, with no trace of the
    // inversion.
    EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32), kept);
}

TEST_F(PictureBoxTest, PaintPictureCopiesARegionOfAnotherBox)
{
    PictureBox source;
    source.setWidth(40 * 15);
    source.setHeight(40 * 15);
    source.setBackColor(0x00FF00);
    // Place and size are in twips here too: 20 x 10 pixels at (10, 5), taken from the source's top
    // left corner. That fills columns 10 to 29 and rows 5 to 14, so column 30 and row 15 are the
    // first left white.
    box.paintPicture(source, 10 * 15, 5 * 15, 20 * 15, 10 * 15, 0, 0);
    EXPECT_EQ(at(10, 5), 0x00FF00u);
    EXPECT_EQ(at(29, 14), 0x00FF00u);
    EXPECT_EQ(at(30, 14), 0xFFFFFFu);
    EXPECT_EQ(at(29, 15), 0xFFFFFFu);
}

TEST_F(PictureBoxTest, InvalidValuesAndForeignMembersRaiseErrors)
{
    PrinterSurface printer(BuiltInPdfPrinter());
    struct Case { const char* what; std::function<void()> action; int code; };
    // 380 answers a value outside a property's range, 438 a member or source that this kind of
    // surface does not support. The actions only run in the loop below, one at a time through
    // ExpectCode.
    const Case cases[] = {
        {"DrawMode 0", [&] { box.setDrawMode(0); }, 380},
        {"DrawMode 17", [&] { box.setDrawMode(17); }, 380},
        {"DrawStyle 7", [&] { box.setDrawStyle(7); }, 380},
        {"DrawWidth 0", [&] { box.setDrawWidth(0); }, 380},
        {"FillStyle 8", [&] { box.setFillStyle(8); }, 380},
        {"ScaleMode 2", [&] { box.setScaleMode(2); }, 380},
        {"empty scale", [&] { box.scale(0, 0, 0, 10); }, 380},
        {"negative width", [&] { box.setWidth(-15); }, 380},
        {"EndDoc", [&] { box.endDoc(); }, 438},
        {"PaperSize", [&] { box.setPaperSize(9); }, 438},
        {"printer as source", [&] { box.paintPicture(printer, 0, 0, 15, 15, 0, 0); }, 438},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpectCode(c.action), c.code) << c.what;
    // After all the refusals the mode, width and scale are still what they were before the table
    // ran.
    EXPECT_EQ(box.drawMode(), 13);
    EXPECT_EQ(box.drawWidth(), 1);
    EXPECT_EQ(box.scaleMode(), scale_mode::Pixels);
}

// Every range at its ends: the first and last values taken, one past either
// refused, and a refused value changes nothing.
TEST_F(PictureBoxTest, EachRangeTakesItsEndsAndRefusesOnePastEither)
{
    // Setter and getter both go through double, so one loop serves whole and fractional
    // properties. The step is the distance to the value tried beyond each end: 1 for whole
    // numbers, 0.01 for the font size, which makes 0 the refused size.
    struct Range {
        const char* what;
        std::function<void(double)> set;
        std::function<double()> get;
        double low, high, step;
    };
    const Range ranges[] = {
        {"DrawMode", [&](double v) { box.setDrawMode(int(v)); }, [&] { return double(box.drawMode()); }, 1, 16, 1},
        {"DrawStyle", [&](double v) { box.setDrawStyle(int(v)); }, [&] { return double(box.drawStyle()); }, 0, 6, 1},
        {"DrawWidth", [&](double v) { box.setDrawWidth(int(v)); }, [&] { return double(box.drawWidth()); }, 1, 32767, 1},
        {"FillStyle", [&](double v) { box.setFillStyle(int(v)); }, [&] { return double(box.fillStyle()); }, 0, 7, 1},
        {"FontSize", [&](double v) { box.setFontSize(v); }, [&] { return box.fontSize(); }, 0.01, 16384, 0.01},
        // A picture of at most 32767 pixels along either axis; the other is one pixel.
        {"Width", [&](double v) { box.setHeight(15); box.setWidth(v * 15); }, [&] { return box.width() / 15; }, 0, 32767, 1},
        {"Height", [&](double v) { box.setWidth(15); box.setHeight(v * 15); }, [&] { return box.height() / 15; }, 0, 32767, 1},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.what);
        // The high end is set last, and the loop over refused values relies on it: what must be
        // kept there is r.high.
        for (const double v : {r.low, r.high}) {
            EXPECT_EQ(ExpectCode([&] { r.set(v); }), 0) << v;
            EXPECT_NEAR(r.get(), v, 1e-9) << v;
        }
        for (const double v : {r.low - r.step, r.high + r.step}) {
            EXPECT_EQ(ExpectCode([&] { r.set(v); }), 380) << v;
            EXPECT_NEAR(r.get(), r.high, 1e-9) << "kept after " << v;
        }
    }
}

TEST_F(PictureBoxTest, MouseSignalsCarryTwipsButtonsAndShift)
{
    using Signal = std::tuple<char, int, int, double, double>;   // edge, button(s), shift, x, y
    std::vector<Signal> seen;
    QObject::connect(&box, &PictureBox::mouseDown, [&](int b, int s, double x, double y) {
        seen.emplace_back('d', b, s, x, y);
    });
    QObject::connect(&box, &PictureBox::mouseMove, [&](int b, int s, double x, double y) {
        seen.emplace_back('m', b, s, x, y);
    });
    QObject::connect(&box, &PictureBox::mouseUp, [&](int b, int s, double x, double y) {
        seen.emplace_back('u', b, s, x, y);
    });
    // For a press or release, button is the one that changed; for a move it is NoButton and held
    // says what is down.
    struct Case {
        QEvent::Type type;
        QPointF at;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        Qt::KeyboardModifiers modifiers;
        Signal expected;
    };
    // Left, right and middle count 1, 2 and 4, and so do Shift, Control and Alt. A move adds up
    // the held buttons, left and middle giving 5, while a release names only the button let go,
    // even with another still down. Positions are in twips despite the pixel scale: (10, 20)
    // arrives as (150, 300).
    const Case cases[] = {
        {QEvent::MouseButtonPress, {10, 20}, Qt::RightButton, Qt::RightButton,
         Qt::ShiftModifier | Qt::ControlModifier, {'d', 2, 3, 150.0, 300.0}},
        {QEvent::MouseButtonPress, {30, 4}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
         {'d', 1, 0, 450.0, 60.0}},
        {QEvent::MouseButtonPress, {1, 2}, Qt::MiddleButton, Qt::MiddleButton, Qt::AltModifier,
         {'d', 4, 4, 15.0, 30.0}},
        {QEvent::MouseMove, {7, 5}, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, {'m', 1, 0, 105.0, 75.0}},
        {QEvent::MouseMove, {7, 5}, Qt::NoButton, Qt::LeftButton | Qt::MiddleButton, Qt::ShiftModifier,
         {'m', 5, 1, 105.0, 75.0}},
        {QEvent::MouseMove, {7, 5}, Qt::NoButton, Qt::RightButton, Qt::ControlModifier, {'m', 2, 2, 105.0, 75.0}},
        {QEvent::MouseMove, {0, 59}, Qt::NoButton, Qt::NoButton, Qt::NoModifier, {'m', 0, 0, 0.0, 885.0}},
        {QEvent::MouseButtonRelease, {99, 0}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
         {'u', 1, 0, 1485.0, 0.0}},
        {QEvent::MouseButtonRelease, {3, 3}, Qt::RightButton, Qt::LeftButton, Qt::AltModifier,
         {'u', 2, 4, 45.0, 45.0}},
    };
    for (const Case& c : cases) {
        seen.clear();
        QMouseEvent event(c.type, c.at, box.mapToGlobal(c.at), c.button, c.held, c.modifiers);
        // sendEvent delivers before it returns, so the signal is already recorded when the next
        // line looks.
        QCoreApplication::sendEvent(&box, &event);
        // Stops the test here if nothing arrived, since seen[0] would otherwise read an empty
        // vector.
        ASSERT_EQ(seen.size(), 1u) << int(c.type);
        EXPECT_EQ(seen[0], c.expected) << int(c.type) << " at " << c.at.x() << "," << c.at.y();
    }
}
