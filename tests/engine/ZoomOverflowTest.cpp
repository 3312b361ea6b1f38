// Zoom factors far beyond any page: a drawing is right, or it is refused
// with the one message, on the picture, the printer and a picture file alike.
#include "FakeHost.h"
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "engine/DrawFigure.h"
#include "engine/FigureSettings.h"
#include "platform/PictureExport.h"
#include "platform/SurfaceBase.h"
#include "settings/Settings.h"
#include "util/PaperSizes.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FreshProgram.h"

namespace {

void set(const char* key, const char* value) { WriteIni("Obj", key, value, SettingsFileName()); }

struct Factors {
    const char* x;
    const char* y;
};

// Puts one pair of factors into the settings and hooks in a drawing of a single edge. program is
// declared ahead of ui and host, so it is constructed before them and destroyed after them.
class ZoomOverflow : public ::testing::TestWithParam<Factors> {
protected:
    FreshProgram program{"overflowtest", 1};
    void SetUp() override
    {
        FillPaperSizes();
        ResetHooks();
        set("ZoomFactorX", GetParam().x);
        set("ZoomFactorY", GetParam().y);
        // An edge from far beyond the paper's corner back to the origin.
        Hooks().draw = [](platform::Surface& s) { s.line(1000, 1000, 0, 0, 0); };
    }
    // The edge runs from the origin (113.4, 1009.1 pixels on A4) towards
    // (1000 fx, 1000 fy) twips, and nowhere else.
    static void expectTheEdgeFromTheOrigin(const QImage& image, double fx, double fy)
    {
        // Only the ratio and the signs of the factors count here; their size drops out. For 6E+34
        // on both axes dx is 0.707 and dy is -0.707, so the point 60 pixels along is (156, 967).
        const double length = std::hypot(fx, fy);
        const double dx = fx / length, dy = -fy / length;   // pixels run down
        const int px = qRound(113.4 + 60 * dx), py = qRound(1009.1 + 60 * dy);
        int darkest = 255;
        for (int y = py - 1; y <= py + 1; ++y)
            for (int x = px - 1; x <= px + 1; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        EXPECT_LT(darkest, 128);
        int stray = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // (dx, dy) is a unit vector, so these are the pixel's distance from the edge's
                // line and its distance along it from the origin. For factors 1 and 6E+34 they
                // come to practically 113.4 - x and 1009.1 - y.
                const double across = (x - 113.4) * dy - (y - 1009.1) * dx;
                const double along = (x - 113.4) * dx + (y - 1009.1) * dy;
                // Dark pixels may lie less than 3 pixels either side of the line and less than 3
                // behind the origin. Anywhere else they count as stray, so an edge running the
                // opposite way is caught.
                if (!(std::abs(across) < 3 && along > -3) && qGray(image.pixel(x, y)) < 60)
                    ++stray;
            }
        EXPECT_EQ(stray, 0);
    }
    ScriptedUi ui;
    FakeHost host;
};

TEST_P(ZoomOverflow, AFarEdgeIsDrawnTowardsItsEndOnThePictureAndInAPictureFile)
{
    set("DisplayOriginX", "0");
    set("DisplayOriginY", "0");
    DrawFigure(host.picture);
    EXPECT_TRUE(ui.messages.empty());
    const double fx = std::stod(GetParam().x), fy = std::stod(GetParam().y);
    expectTheEdgeFromTheOrigin(host.picture.image(), fx, fy);

    QTemporaryDir dir;
    const std::string path = dir.filePath("edge.png").toStdString();
    platform::PictureExport picture(path, platform::PictureType::Png, 9, 1);
    DrawFigure(picture);
    EXPECT_TRUE(ui.messages.empty());
    expectTheEdgeFromTheOrigin(QImage(QString::fromStdString(path)), fx, fy);
}

// 1000 units at 6E+34 make 6E+37, still under the largest single, about 3.4E+38. The signs send
// the edge into three of the quadrants, and the pairs with a 1 make it practically upright or
// level.
INSTANTIATE_TEST_SUITE_P(Factors, ZoomOverflow,
                         ::testing::Values(Factors{"6E+34", "6E+34"}, Factors{"-6E+34", "6E+34"},
                                           Factors{"6E+34", "-6E+34"}, Factors{"1", "6E+34"},
                                           Factors{"6E+34", "1"}, Factors{"1E+20", "1E+20"}));

class ZoomRefused : public ::testing::TestWithParam<Factors> {
protected:
    FreshProgram program{"overflowtest", 1};
    void SetUp() override
    {
        FillPaperSizes();
        ResetHooks();
        set("ZoomFactorX", GetParam().x);
        set("ZoomFactorY", GetParam().y);
        Hooks().draw = [](platform::Surface& s) { s.line(1000, 1000, 0, 0, 0); };
    }
    ScriptedUi ui;
    FakeHost host;
};

// 3E+38 holds its grid spacing of 5 units beyond the single range; 1E+36
// takes the edge's far end there.
TEST_P(ZoomRefused, OnThePicturePrinterAndFile)
{
    DrawFigure(host.picture);
    // ui keeps the earlier messages. Comparing the whole list shows exactly one for the picture;
    // the counts of 2 and 3 below then show one more each for the printer and the file.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
    DrawFigure(host.printerSurface);
    EXPECT_EQ(ui.texts().size(), 2u);
    QTemporaryDir dir;
    const std::string path = dir.filePath("edge.png").toStdString();
    platform::PictureExport picture(path, platform::PictureType::Png, 9, 1);
    DrawFigure(picture);
    EXPECT_EQ(ui.texts().size(), 3u);
    EXPECT_FALSE(picture.written());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// In each case one axis alone goes out of range, so a single bad factor of either sign must be
// enough for the refusal.
INSTANTIATE_TEST_SUITE_P(Factors, ZoomRefused,
                         ::testing::Values(Factors{"3E+38", "1"}, Factors{"1", "3E+38"}, Factors{"-3E+38", "1"},
                                           Factors{"1", "-3E+38"}, Factors{"1E+36", "1"},
                                           Factors{"1", "-1E+36"}));

struct ClipCase {
    QPointF a, b;
    QPointF clippedA, clippedB;
};

class FarLineEnds : public ::testing::TestWithParam<ClipCase> {};

TEST_P(FarLineEnds, ClipFromTheNearEnd)
{
    // Copies, because the call moves both ends in place.
    QPointF a = GetParam().a, b = GetParam().b;
    ASSERT_TRUE(platform::ClipLineToPixelRange(a, b));
    // The tolerance is a thousandth of the expected value but at least 0.001: 10000 for 1e7, 0.113
    // for 113 and 0.001 for 0.
    EXPECT_NEAR(a.x(), GetParam().clippedA.x(), 1e-3 * std::max(1.0, std::abs(GetParam().clippedA.x())));
    EXPECT_NEAR(a.y(), GetParam().clippedA.y(), 1e-3 * std::max(1.0, std::abs(GetParam().clippedA.y())));
    EXPECT_NEAR(b.x(), GetParam().clippedB.x(), 1e-3 * std::max(1.0, std::abs(GetParam().clippedB.x())));
    EXPECT_NEAR(b.y(), GetParam().clippedB.y(), 1e-3 * std::max(1.0, std::abs(GetParam().clippedB.y())));
}

// The first line has slope -1: going from x = 113 to 1e7 takes y from 1009 to 1009 - (1e7 - 113) =
// -1e7 + 1122. The second case swaps the ends, and the results must swap with them.
INSTANTIATE_TEST_SUITE_P(
    Ends, FarLineEnds,
    ::testing::Values(ClipCase{{2e40, -2e40}, {113, 1009}, {1e7, -1e7 + 1122}, {113, 1009}},
                      ClipCase{{113, 1009}, {2e40, -2e40}, {113, 1009}, {1e7, -1e7 + 1122}},
                      ClipCase{{-2e40, 500}, {2e40, 500}, {-1e7, 500}, {1e7, 500}},
                      ClipCase{{500, 2e40}, {500, -2e40}, {500, 1e7}, {500, -1e7}},
                      ClipCase{{-3e38, 0}, {0, 0}, {-1e7, 0}, {0, 0}}));

}
