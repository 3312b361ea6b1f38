#include "figure/FigureCoordinates.h"
#include "figure/FigureRegistry.h"
#include "figure/FigureWindow.h"

#include "engine/FigureSettings.h"
#include "util/AppError.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(FigureRegistry, SlotsGrowAndClosedOnesAreReused)
{
    std::vector<std::unique_ptr<FigureWindow>> made;
    FigureRegistry figures([&] {
        made.push_back(std::make_unique<FigureWindow>());
        return made.back().get();
    });
    auto open = [&](int slot) {
        FigureWindow& w = figures.window(slot);
        w.load();
        w.setClosed(false);
    };

    EXPECT_EQ(figures.FindFreeFigureSlot(), 0);
    EXPECT_EQ(figures.upperBound(), 1);
    open(0);
    EXPECT_EQ(figures.FindFreeFigureSlot(), 1);
    EXPECT_EQ(figures.upperBound(), 2);
    open(1);
    figures.window(0).setClosed(true);
    EXPECT_EQ(figures.FindFreeFigureSlot(), 0);
    EXPECT_EQ(made.size(), 2u);

    // A slot handed out but never loaded stays taken: its new window answers
    // "not closed".
    open(0);
    EXPECT_EQ(figures.FindFreeFigureSlot(), 2);
    EXPECT_EQ(figures.FindFreeFigureSlot(), 3);
    EXPECT_FALSE(figures.window(2).Closed());
    EXPECT_THROW(figures.window(9), AppError);
}

class Conversions : public ::testing::Test {
protected:
    void SetUp() override { saved = FigureSettings; }
    void TearDown() override { FigureSettings = saved; }
    FigureSettingsRecord saved;
};

TEST_F(Conversions, UserUnitsFromTheOrigin)
{
    // Origins and zooms differ between the axes, so that each axis is seen to
    // take its own.
    FigureSettings = {};
    FigureSettings.OriginX = 1701;
    FigureSettings.OriginY = 1134;
    const double height = 16845;
    EXPECT_EQ(ToUserX(1701), 0);
    EXPECT_EQ(ToUserX(1801), 100);
    EXPECT_EQ(ToUserY(height - 1134, height), 0);
    EXPECT_EQ(ToUserY(height - 1134 - 250, height), 250);   // y grows upwards
    FigureSettings.ZoomFactorX = 56.7f;
    FigureSettings.ZoomFactorY = 4;
    EXPECT_EQ(ToUserX(1701 + 56.7f * 10), 10);
    EXPECT_EQ(ToUserY(height - 1134 - 400, height), 100);
    EXPECT_EQ(ToUserY(height - 1134 + 10, height), -2);   // -2.5 rounds to the even -2
    FigureSettings.ZoomFactorX = -2;
    EXPECT_EQ(ToUserX(1701 + 5), -2);   // -2.5 rounds to the even -2
    EXPECT_EQ(ToUserX(1701 + 7), -4);   // -3.5 to the even -4
}

TEST_F(Conversions, SnappingGoesToTheNearestGridLineAndHalvesDown)
{
    // Spacings and origins differ between the axes, so that each axis is seen
    // to snap by its own settings.
    FigureSettings = {};
    FigureSettings.OriginX = 1000;
    FigureSettings.OriginY = 700;
    FigureSettings.GridX = 100;
    FigureSettings.GridY = 40;
    const double height = 5000;
    const double bottom = height - 700;   // the origin's row, twips from the top
    EXPECT_FLOAT_EQ(SnapX(1049), 1000);
    EXPECT_FLOAT_EQ(SnapX(1051), 1100);
    EXPECT_FLOAT_EQ(SnapX(1250), 1200);   // 2.5 grid steps: down
    EXPECT_FLOAT_EQ(SnapX(750), 700);     // -2.5: down to -3
    EXPECT_FLOAT_EQ(SnapY(bottom - 170, height), bottom - 160);   // 4.25 steps up
    EXPECT_FLOAT_EQ(SnapY(bottom - 190, height), bottom - 200);   // 4.75
    EXPECT_FLOAT_EQ(SnapY(bottom - 60, height), bottom - 40);     // 1.5: down to 1
    EXPECT_FLOAT_EQ(SnapY(bottom + 60, height), bottom + 80);     // -1.5: down to -2

    // Each axis has its own switch.
    FigureSettings.SnapGridX = 0;
    EXPECT_FLOAT_EQ(SnapX(1049), 1049);
    EXPECT_FLOAT_EQ(SnapY(bottom - 170, height), bottom - 160);
    FigureSettings.SnapGridX = 1;
    FigureSettings.SnapGridY = 0;
    EXPECT_FLOAT_EQ(SnapX(1049), 1000);
    EXPECT_FLOAT_EQ(SnapY(bottom - 170, height), bottom - 170);
}

}
