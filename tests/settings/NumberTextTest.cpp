/*
 * Checks the conversions between numbers and text, and from doubles to narrower types, with tables
 * of inputs and expected results. Conversions that must fail run inside errorOf, whose result is
 * compared with the error number: 13 for text that is not a number, 6 for a value the target type
 * cannot hold. The tests share no state.
 */
#include "util/AppError.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>

#include "ErrorOf.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace {

}

TEST(NumberText, SingleTextIsShortestWithAPoint)
{
    const struct { float value; const char* text; } cases[] = {
        {1.0f, "1"}, {0.5f, "0.5"}, {56.7f, "56.7"}, {215.9f, "215.9"}, {-2.0f, "-2"},
        {0.0f, "0"}, {1e10f, "1E+10"}, {-1.5e12f, "-1.5E+12"}, {1e-6f, "1E-06"},
        {1677721.0f, "1677721"}, {0.1f, "0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SingleText(c.value), c.text) << c.text;
        // ParseNumber gives a double, and the double nearest 0.1 is not 0.1f, so the values are
        // compared only after ToSingle.
        EXPECT_EQ(ToSingle(ParseNumber(SingleText(c.value))), c.value) << c.text;
    }
}

TEST(NumberText, SingleTextKeepsAtMostSevenSignificantDigits)
{
    // 13 inches of 25.4 mm formed from singles reads back only as 330.19998.
    const float folio = static_cast<float>(13 * static_cast<double>(25.4f));
    // 16777215 has eight digits and is rounded to 1.677722E+07, while 1234567 has seven and stays
    // plain. Rounded text need not read back to the same single, so only the text is checked.
    const struct { float value; const char* text; } cases[] = {
        {folio, "330.2"}, {16777215.0f, "1.677722E+07"}, {123456792.0f, "1.234568E+08"},
        {0.1f + 0.2f, "0.3"}, {1234567.0f, "1234567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleText(c.value), c.text) << c.text;
}

TEST(NumberText, DoubleTextReadsBackExactly)
{
    for (const double value : {0.1, 56.7, -2.0, 1e300, 1.0 / 3, 123456789.125})
        EXPECT_EQ(ParseNumber(DoubleText(value)), value) << DoubleText(value);
    EXPECT_EQ(DoubleText(0.5), "0.5");
    EXPECT_EQ(DoubleText(1e20), "1E+20");
}

TEST(NumberText, ParseNumberAcceptsDecimalTextOnly)
{
    // An error of 0 means the value is compared; otherwise the value is ignored. 1e400 is well
    // formed but too large for a double, hence 6 and not 13.
    const struct { const char* text; double value; int error; } cases[] = {
        {"1", 1, 0},         {"0.5", 0.5, 0},     {" 56.7 ", 56.7, 0}, {"+215.9", 215.9, 0},
        {"-2", -2, 0},       {"1E+10", 1e10, 0},  {"1e-3", 0.001, 0},  {".5", 0.5, 0},
        {"abc", 0, 13},      {"", 0, 13},         {"   ", 0, 13},      {"12abc", 0, 13},
        {"1,5", 0, 13},      {"++1", 0, 13},      {"- 1", 0, 13},      {"inf", 0, 13},
        {"nan", 0, 13},      {"0x10", 0, 13},     {"1e400", 0, 6},     {"-1e400", 0, 6},
    };
    for (const auto& c : cases) {
        if (c.error) {
            EXPECT_EQ(errorOf([&] { ParseNumber(c.text); }), c.error) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
        }
    }
}

TEST(NumberText, IntegerConversionsRoundHalvesToEven)
{
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int
    // before the minus applies.
    const struct { double value; std::int32_t rounded; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {215.9, 216}, {-0.4, 0}, {2147483647.4, 2147483647}, {-2147483648.0, -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToLong(c.value), c.rounded) << c.value;
    EXPECT_EQ(ToInteger(32767.4), 32767);
    // The range applies after rounding: -32768.5 goes to the even -32768 and fits, while 32767.5
    // below goes to 32768 and fails.
    EXPECT_EQ(ToInteger(-32768.5), -32768);

    EXPECT_EQ(errorOf([] { ToLong(2147483647.5); }), 6);
    EXPECT_EQ(errorOf([] { ToLong(-3e9); }), 6);
    EXPECT_EQ(errorOf([] { ToLong(std::numeric_limits<double>::quiet_NaN()); }), 6);
    EXPECT_EQ(errorOf([] { ToInteger(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { ToSingle(1e39); }), 6);
    EXPECT_EQ(ToSingle(-3.0e38), -3.0e38f);
}

TEST(NumberText, LeadingInteger)
{
    // Reading stops at the first character that cannot continue the integer, so "1E+10" gives 1.
    // Text without leading digits gives 0, and values out of range are held at the nearest limit
    // instead of failing.
    const struct { const char* text; std::int32_t value; } cases[] = {
        {"215.9", 215},  {"-1", -1},     {"  42abc", 42}, {"+7", 7},
        {"", 0},         {"abc", 0},     {"-", 0},        {"1E+10", 1},
        {"99999999999", 2147483647},     {"-99999999999", -2147483647 - 1},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.value) << '"' << c.text << '"';
}
