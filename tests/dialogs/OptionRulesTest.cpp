// The options dialog's rules on their own, without widgets.
#include "dialogs/OptionRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(OptionRules, ABoxSettlesToANumberTheSettingsFileReadsBack)
{
    const std::string tooLarge(41, '9');   // beyond a single
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        // The stored value comes back for a number of 0 ...
        {"", std::nullopt}, {"0", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
        {"-0.0", std::nullopt}, {"x1", std::nullopt}, {tooLarge, std::nullopt},
        // ... a number stays as typed, negative ones too ...
        {"-2", "-2"}, {"0.5", "0.5"}, {"12.50", "12.50"}, {"-.5", "-.5"},
        // ... and what the filter admits but no reader takes becomes its leading number.
        {"1..2", "1"}, {"3-", "3"}, {"1-2", "1"}, {"-2.5.1", "-2.5"}, {"007.", "007."},
    };
    for (const auto& [typed, settled] : cases)
        EXPECT_EQ(SettledBoxText(typed), settled) << '"' << typed << '"';
}

TEST(OptionRules, BarsRoundHalvesToEvenAndStopAtTheirEnds)
{
    EXPECT_EQ(BarValue(215.9f, 0, 1000), 216);
    EXPECT_EQ(BarValue(30.5f, 0, 100), 30);
    EXPECT_EQ(BarValue(31.5f, 0, 100), 32);
    EXPECT_EQ(BarValue(-3, 0, 100), 0);
    EXPECT_EQ(BarValue(1e30f, 1, 100), 100);

    EXPECT_EQ(LargeStepValue(95, 0, 100, 10, true), 100);
    EXPECT_EQ(LargeStepValue(8, 1, 100, 10, false), 1);
    EXPECT_EQ(LargeStepValue(50, 0, 100, 10, false), 40);
    EXPECT_EQ(LargeStepValue(5, 1, 20, 1, true), 6);   // the width bar: one, as a plain arrow
}

TEST(OptionRules, ListIndexesOfStoredValues)
{
    EXPECT_EQ(DrawModeIndex(13), 12);
    EXPECT_STREQ(DrawModeEntries[DrawModeIndex(7)], "7 - Xor Pen");
    EXPECT_EQ(DrawModeIndex(0), -1);
    EXPECT_EQ(DrawModeIndex(17), -1);
    EXPECT_EQ(DrawStyleIndex(6), 6);
    EXPECT_EQ(DrawStyleIndex(7), -1);
    EXPECT_EQ(FillStyleIndex(-1), -1);
    EXPECT_STREQ(FillStyleEntries[FillStyleIndex(1)], "1 - (Default) Transparent");
    EXPECT_EQ(OpeningTab(3), 3);
    EXPECT_EQ(OpeningTab(0), 1);
    EXPECT_EQ(OpeningTab(7), 1);
}
