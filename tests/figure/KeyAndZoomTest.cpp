/*
 * Feeds tables of cases to two calculations, the scroll value after a key press and the zoom
 * factor after a step, and opens no window for either. Each row becomes one run of a parameterised
 * test, which compares the result exactly. A further case therefore needs only another row.
 */
#include "figure/KeyScroll.h"
#include "shell/MainWindow.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    int value;
    int key;
    int shift;
    int expected;
};

class KeyScroll : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyScroll, StepsWithinTheBar)
{
    // Range 0 to 2000, small step 50, large step 500: Up from 40 stops at 0 instead of -10, and a
    // large step from 1990 stops at 2000.
    const BarRange bar{GetParam().value, 0, 2000, 50, 500};
    EXPECT_EQ(KeyScrollValue(bar, GetParam().key, GetParam().shift), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyScroll,
    ::testing::Values(KeyCase{1000, key_code::Right, 0, 1050}, KeyCase{1000, key_code::Right, 1, 1500},
                      KeyCase{1000, key_code::Left, 2, 0}, KeyCase{1000, key_code::Down, 2, 2000},
                      KeyCase{1000, key_code::Left, 3, 950},   // Ctrl+Shift: the small step
                      KeyCase{40, key_code::Up, 0, 0}, KeyCase{1990, key_code::Down, 1, 2000},
                      KeyCase{1000, 65, 0, 1000}));

struct ZoomCase {
    float factor;
    float step;
    bool in;
    float expected;
};

class Zoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(Zoom, AddsOrTakesTheStepAndJumpsOverZero)
{
    EXPECT_EQ(ZoomedFactor(GetParam().factor, GetParam().step, GetParam().in), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, Zoom,
                         ::testing::Values(ZoomCase{1, 1, true, 2}, ZoomCase{2, 1, true, 3}, ZoomCase{1, 1, false, -1},
                                           ZoomCase{-1, 1, true, 1}, ZoomCase{1, 0.5f, false, 0.5f},
                                           ZoomCase{0.5f, 0.5f, false, -0.5f}, ZoomCase{3, 0, true, 3},
                                           ZoomCase{0.1f, 0.2f, true, 0.3f},
                                           // Mirrored factors move by the same rule.
                                           ZoomCase{-2, 1, false, -3}, ZoomCase{-0.5f, 0.5f, true, 0.5f},
                                           ZoomCase{-3, 1.5f, true, -1.5f}));

}
