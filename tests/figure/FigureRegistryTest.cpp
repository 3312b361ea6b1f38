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
    FigureSettings = {};
    FigureSettings.OriginX = 1701;
    FigureSettings.OriginY = 1701;
    const double height = 16845;
    EXPECT_EQ(ToUserX(1701), 0);
    EXPECT_EQ(ToUserX(1801), 100);
    EXPECT_EQ(ToUserY(height - 1701, height), 0);
    EXPECT_EQ(ToUserY(height - 1701 - 250, height), 250);
    FigureSettings.ZoomFactorX = 56.7f;
    EXPECT_EQ(ToUserX(1701 + 56.7f * 10), 10);
    FigureSettings.ZoomFactorX = -2;
    EXPECT_EQ(ToUserX(1701 + 5), -2);   // -2.5 rounds to the even -2
}

TEST_F(Conversions, SnappingGoesToTheNearestGridLineAndHalvesDown)
{
    FigureSettings = {};
    FigureSettings.OriginX = 1000;
    FigureSettings.OriginY = 1000;
    FigureSettings.GridX = 100;
    FigureSettings.GridY = 100;
    const double height = 5000;
    EXPECT_FLOAT_EQ(SnapX(1049), 1000);
    EXPECT_FLOAT_EQ(SnapX(1051), 1100);
    EXPECT_FLOAT_EQ(SnapX(1250), 1200);   // 2.5 grid steps: down
    EXPECT_FLOAT_EQ(SnapX(750), 700);     // -2.5: down to -3
    EXPECT_FLOAT_EQ(SnapY(height - 1000 - 160, height), height - 1000 - 200);
    FigureSettings.SnapGridX = 0;
    EXPECT_FLOAT_EQ(SnapX(1049), 1049);
}

}
