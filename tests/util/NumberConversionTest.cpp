// Number text converted to each type: integers round from the decimal text
// itself, a single is rounded before its range is checked, and a value too
// small for its type reads as 0.
#include "util/NumberText.h"

#include <gtest/gtest.h>

#include "ErrorOf.h"

#include <cfloat>
#include <cstdint>

namespace {

TEST(NumberConversion, IntegersRoundFromTheDecimalText)
{
    const struct { const char* text; std::int32_t value; int error; } cases[] = {
        {"3.49999999999999999999", 3, 0},   // the nearest double is 3.5
        {"3.50000000000000000001", 4, 0},
        {"-2.50000000000000000001", -3, 0},
        {"2.5", 2, 0},                      // an exact half goes to the even neighbour
        {"3.5", 4, 0},
        {"-2.5", -2, 0},
        {"0.5", 0, 0},
        {"-0.4", 0, 0},
        {"25E-1", 2, 0},
        {"0.035e2", 4, 0},
        {"1.5e0", 2, 0},
        {"1E+3", 1000, 0},
        {"0.0000001", 0, 0},
        {"2147483647.4999", 2147483647, 0},
        {"2147483647.49999999999999", 2147483647, 0},
        {"-2147483648.5", -2147483647 - 1, 0},
        {"2147483647.5", 0, 6},
        {"2147483648", 0, 6},
        {"1e10", 0, 6},
        {"1e999999999999", 0, 6},
        {"1e-999999999999", 0, 0},
        {"+-1", 0, 13},
        {"-+1", 0, 13},
        {"1e", 0, 13},
        {".", 0, 13},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { ParseLong(c.text); }), c.error) << c.text;
        if (!c.error) {
            EXPECT_EQ(ParseLong(c.text), c.value) << c.text;
        }
    }
    EXPECT_EQ(ParseInteger("32767.49999999999999999"), 32767);
    EXPECT_EQ(ParseInteger("-32768.5"), -32768);
    EXPECT_EQ(errorOf([] { ParseInteger("32767.50000000000000001"); }), 6);
}

TEST(NumberConversion, ASingleIsRoundedBeforeItsRangeIsChecked)
{
    EXPECT_EQ(ParseSingle("3.4028235e38"), FLT_MAX);   // FLT_MAX's usual text
    EXPECT_EQ(ParseSingle("-3.4028235e38"), -FLT_MAX);
    EXPECT_EQ(ParseSingle("3.40282356e38"), FLT_MAX);  // below the half step to the next power
    EXPECT_EQ(errorOf([] { ParseSingle("3.4028236e38"); }), 6);
    EXPECT_EQ(errorOf([] { ParseSingle("1e39"); }), 6);
    EXPECT_EQ(ToSingle(3.4028235e38), FLT_MAX);
    EXPECT_EQ(errorOf([] { ToSingle(3.4028236e38); }), 6);
    EXPECT_EQ(ParseSingle("56.7"), 56.7f);
    // Rounded once, from the text: the double nearest to this text would
    // round to the other neighbouring single.
    EXPECT_EQ(ParseSingle("1.00000005960464477539062500001"), 1.00000012f);
    EXPECT_EQ(errorOf([] { ParseSingle("+-1"); }), 13);
}

TEST(NumberConversion, AValueTooSmallForItsTypeIsZero)
{
    for (const char* text : {"1e-400", "-1e-400", "0.1e-330", "1e-999999999999"}) {
        EXPECT_EQ(ParseNumber(text), 0.0) << text;
        EXPECT_EQ(ParseSingle(text), 0.0f) << text;
    }
    EXPECT_EQ(ParseSingle("1e-50"), 0.0f);
    EXPECT_GT(ParseSingle("1e-40"), 0.0f);   // a subnormal single is kept
    EXPECT_EQ(ParseNumber("4.9e-324"), 4.9e-324);
    EXPECT_EQ(errorOf([] { ParseNumber("1e400"); }), 6);
    EXPECT_EQ(errorOf([] { ParseNumber("+-1"); }), 13);
    EXPECT_EQ(errorOf([] { ParseNumber("-+1"); }), 13);
}

}
