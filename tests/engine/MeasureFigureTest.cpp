/*
 * Checks how a figure is measured and how the result picks a zoom. A test puts its drawing into
 * Hooks().draw, MeasureFigure runs it under a given ZoomView, and the extent returned is compared
 * with the coordinates drawn. FitView turns an extent into factors and an origin for a paper size.
 */
#include "FakeHost.h"
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "engine/ErrorNumber.h"
#include "engine/FigureSettings.h"
#include "engine/MeasureFigure.h"
#include "engine/Pause.h"
#include "engine/Primitives.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include "FreshProgram.h"

namespace {

class MeasureFigureTest : public ::testing::Test {
protected:
    FreshProgram program{"measuretest", 1};
    void SetUp() override
    {
        // The hooks outlive a test, and a draw lambda left behind could hold references to a
        // finished test's locals.
        ResetHooks();
        Hooks().measurable = true;
    }
    ScriptedUi ui;
    FakeHost host;
    const double a4Width = 210 * 56.7, a4Height = 297 * 56.7;
};

TEST_F(MeasureFigureTest, RecordsLinesCirclesAndTextAnchorsInUserUnits)
{
    Hooks().draw = [](platform::Surface& s) {
        s.line(-5, 2, 40, 7);
        s.setCurrentX(100);
        s.setCurrentY(-30);
        s.print("a long label that runs far to the right");
        s.setCurrentX(10);
        s.setCurrentY(50);
        // Spans x 6 to 14, within the line and the text anchor, so the circle shows only in the
        // extent's top.
        s.circle(4);
        CheckPause();
    };
    const auto extent = MeasureFigure(a4Width, a4Height, ZoomView{2, -3, 30, 30});
    ASSERT_TRUE(extent);
    EXPECT_DOUBLE_EQ(extent->left, -5);
    EXPECT_DOUBLE_EQ(extent->right, 100);   // the text by its anchor
    EXPECT_DOUBLE_EQ(extent->bottom, -30);
    EXPECT_NEAR(extent->top, 50 + 4 * 2.0 / 3, 1e-9);   // the radius in x units, 2/3 of a y unit each
}

TEST_F(MeasureFigureTest, MarksInMillimetresCountByTheirAnchor)
{
    Hooks().draw = [](platform::Surface& s) {
        s.setCurrentX(0.5);
        s.setCurrentY(0.25);
        DrawTriangleMark(s, 5, 0);   // 5 mm: thousands of units at this zoom
    };
    const auto extent = MeasureFigure(a4Width, a4Height, ZoomView{1, 1, 30, 30});
    ASSERT_TRUE(extent);
    EXPECT_LT(extent->width(), 300);
    EXPECT_NEAR(extent->left, 0.5, 300);
}

TEST_F(MeasureFigureTest, NothingDrawnIsNoExtent)
{
    // An empty optional, not a zero-sized extent: that would mean a single point, which FitView
    // accepts.
    EXPECT_FALSE(MeasureFigure(a4Width, a4Height, ZoomView{}));
}

TEST_F(MeasureFigureTest, NeverPausesAndChangesNothingTheUserSees)
{
    host.pauseMenu = true;   // Tool > Pause checked: a drawing would wait after each step
    // The value StopDrawing leaves. The drawing below returns on it after its first line, so
    // reaching 3 steps needs it cleared while measuring, then put back.
    ErrorNumber = 1;
    FigureSettings.ZoomFactorX = 7;
    int steps = 0;
    Hooks().draw = [&](platform::Surface& s) {
        for (int k = 0; k < 3; ++k) {
            s.line(k, 0, k + 1, 1);
            CheckPause();
            if (ErrorNumber == 1)
                return;
            ++steps;
        }
        platform::Notice("Draw/Print function is not Available.");
    };
    const auto extent = MeasureFigure(a4Width, a4Height, ZoomView{});
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(host.waits, 0);
    EXPECT_FALSE(host.pauseDown);
    EXPECT_TRUE(host.states.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ErrorNumber, 1);
    EXPECT_EQ(FigureSettings.ZoomFactorX, 7);
    ASSERT_TRUE(extent);
    EXPECT_DOUBLE_EQ(extent->right, 3);
}

TEST_F(MeasureFigureTest, FitRuleCentresWithinTheMarginsOnWholeMillimetres)
{
    // The 4 units of height get less room each than the 2 across, so height sets both factors; the
    // old -2 and 5 pass on only their signs.
    const auto view = FitView(DrawingExtent{-1, -1, 1, 3}, 210, 297, ZoomView{-2, 5, 30, 30});
    ASSERT_TRUE(view);
    // 4 units into 277 mm of height limit: 277 * 56.7 / 4 twips a unit.
    EXPECT_FLOAT_EQ(view->zoomX, float(-277 * 56.7 / 4));
    EXPECT_FLOAT_EQ(view->zoomY, float(277 * 56.7 / 4));
    EXPECT_EQ(view->originX, 105);   // the centre x = 0 at the paper's middle
    EXPECT_EQ(view->originY, 10 + 69);   // y = 1 at 148.5: origin 69.25 mm below, rounded
    // A single point keeps the magnitude and is centred.
    const auto point = FitView(DrawingExtent{4, 4, 4, 4}, 210, 297, ZoomView{2, 2, 30, 30});
    ASSERT_TRUE(point);
    EXPECT_EQ(point->zoomX, 2);
    EXPECT_EQ(point->originX, std::nearbyint(105 - 8 / 56.7));
}

TEST(ZoomFactorRule, AFactorFitsWhileItsGridSpacingIsASingle)
{
    EXPECT_TRUE(FactorFits(1, 5));
    EXPECT_TRUE(FactorFits(1e20f, 5));
    // A float ends near 3.4e38: 6e37 times 5 is 3e38 and fits, 3e38 times 5 is 1.5e39 and does
    // not.
    EXPECT_TRUE(FactorFits(-6e37f, 5));
    EXPECT_FALSE(FactorFits(3e38f, 5));
    EXPECT_FALSE(FactorFits(-3e38f, 5));
    EXPECT_TRUE(FactorFits(3e38f, 1));
    // Zero is refused although its spacing would not overflow.
    EXPECT_FALSE(FactorFits(0, 5));
}

}
