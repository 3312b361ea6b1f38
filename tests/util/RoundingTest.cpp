// rounding and comparison, and the "number" kinds.
#include "util/Utility.h"

#include <gtest/gtest.h>

#include "ErrorOf.h"

#include <limits>

namespace {

TEST(Rounding, Table)
{
    struct Row {
        double x, down, off;
    };
    // RoundDown goes towards minus infinity, so -2.4 becomes -3. RoundOff sends halves upwards, as
    // the floor of x + 0.5 does: 2.5 becomes 3, but -2.5 becomes -2.
    const Row rows[] = {
        {2.7, 2, 3}, {-2.5, -3, -2}, {2.5, 2, 3}, {-0.5, -1, 0}, {0, 0, 0}, {-2.4, -3, -2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        EXPECT_EQ(RoundDown(r.x), r.down);
        EXPECT_EQ(RoundOff(r.x), r.off);
    }

    struct IntRow {
        Number x;
        std::int16_t expected;
    };
    // Halves go down here, unlike in RoundOff: 2.5 becomes 2 and -2.5 becomes -3. Rounding halves
    // to even would give -2 and 0 for -2.5 and -0.5, so those rows tell the two rules apart.
    const IntRow ints[] = {
        {2.5, 2}, {2.51, 3}, {-2.5, -3}, {-2.4, -2}, {0.5, 0}, {-0.5, -1},
        {std::int16_t{7}, 7}, {std::int32_t{-32768}, -32768}, {2.5f, 2},
        {Currency::FromDouble(2.5), 2}, {Currency::FromDouble(2.5001), 3}, {32767.4, 32767},
    };
    for (const auto& r : ints) {
        SCOPED_TRACE(NumberAsDouble(r.x));
        EXPECT_EQ(RoundToInteger(r.x), r.expected);
    }
}

TEST(Rounding, ErrorsTable)
{
    struct Row {
        Number x;
        int error;
    };
    // A result outside -32768 to 32767, or NaN, is an overflow. The other rows fail because of
    // their kind, even where they hold a 2 that would fit.
    const Row rows[] = {
        {32767.6, err::Overflow}, {-32768.6, err::Overflow}, {std::int32_t{40000}, err::Overflow},
        {std::numeric_limits<double>::quiet_NaN(), err::Overflow},
        {Number{}, err::Internal}, {std::string("2"), err::Internal}, {true, err::Internal},
        {std::uint8_t{2}, err::Internal}, {NullValue{}, err::Internal}, {DateValue{2}, err::Internal},
        {DecimalValue{"2"}, err::Internal}, {ObjectValue{}, err::Internal},
    };
    for (const auto& r : rows) {
        // The index of the held kind is traced, because several rows have no numeric value to
        // show.
        SCOPED_TRACE(r.x.index());
        EXPECT_EQ(errorOf([&] { RoundToInteger(r.x); }), r.error);
    }
}

TEST(Rounding, NumberKinds)
{
    // The type of the literal picks the kind: 2 is a 32-bit integer, 2.0 a double, and "x" must
    // become a string and not a bool.
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(Number{2}));
    EXPECT_TRUE(std::holds_alternative<double>(Number{2.0}));
    EXPECT_TRUE(std::holds_alternative<float>(Number{2.0f}));
    EXPECT_TRUE(std::holds_alternative<std::string>(Number{"x"}));
    EXPECT_TRUE(std::holds_alternative<EmptyValue>(Number{}));
    // The amount is stored as a whole number of ten-thousandths, so 1.23456 becomes 12345.6 and is
    // rounded to 12346.
    EXPECT_EQ(Currency::FromDouble(1.23456).scaled, 12346);
    EXPECT_EQ(errorOf([] { Currency::FromDouble(1e300); }), err::Overflow);
}

TEST(MinMax, Table)
{
    struct Row {
        Number a, b, min, max;
    };
    const Row rows[] = {
        {std::int16_t{2}, 2.0, std::int16_t{2}, std::int16_t{2}},   // a on a tie, its kind kept
        {2.0, std::int16_t{2}, 2.0, 2.0},
        {1, 2.5, 1, 2.5},
        {2.5f, std::int16_t{1}, std::int16_t{1}, 2.5f},
        {Currency{25000}, 2.4, 2.4, Currency{25000}},
        {Currency{-1}, Currency{1}, Currency{-1}, Currency{1}},
        {std::int32_t{-70000}, std::int16_t{-3}, std::int32_t{-70000}, std::int16_t{-3}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(NumberAsDouble(r.a));
        // Variants are equal only if they hold the same kind, so these checks cover the kind of
        // the result as well as its value. Currency{25000} stands for 2.5 and is therefore greater
        // than 2.4.
        EXPECT_EQ(MinValue(r.a, r.b), r.min);
        EXPECT_EQ(MaxValue(r.a, r.b), r.max);
    }
    EXPECT_TRUE(std::holds_alternative<std::int16_t>(MinValue(std::int16_t{2}, 2.0)));

    // Both functions must refuse such a value on either side, so it is passed first to one and
    // second to the other.
    const Number notNumbers[] = {Number{}, std::string("1"), false, NullValue{}, DateValue{1}};
    for (const auto& bad : notNumbers) {
        EXPECT_EQ(errorOf([&] { MinValue(bad, 1); }), err::Internal);
        EXPECT_EQ(errorOf([&] { MaxValue(1, bad); }), err::Internal);
    }
}

}
