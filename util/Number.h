#pragma once
// The "number" argument of the utility routines: a value that
// carries its kind, so that a value of a kind that is no number is refused at
// run time with internal error 51, as intended.
//
// Numeric kinds: 16-bit integer, 32-bit integer, single, double, currency.
// Other kinds (empty, null, date, text, boolean, byte, decimal, object) can be
// held, but every routine that wants a number raises AppError(err::Internal).
//
//   Number a = std::int16_t{2};   // 16-bit integer
//   Number b = 2;                 // 32-bit integer (a plain int)
//   Number c = 2.0;               // double
//   Number d = 2.0f;              // single
//   Number e = Currency::FromDouble(2.5);
//   Number f = std::string("x");  // text: not a number
#include <compare>
#include <cstdint>
#include <string>
#include <variant>

// 64-bit fixed point with four decimals: the value times 10000.
struct Currency {
    std::int64_t scaled = 0;

    // Rounds to four decimals, halves to the even neighbour; overflow error (6)
    // outside the currency range.
    static Currency FromDouble(double value);
    double ToDouble() const { return static_cast<double>(scaled) / 10000.0; }

    friend auto operator<=>(const Currency&, const Currency&) = default;
};

// The kinds that are not numbers.
using EmptyValue = std::monostate;
struct NullValue {
    friend bool operator==(const NullValue&, const NullValue&) = default;
};
struct DateValue {
    double serial = 0;   // days since 1899-12-30, the time as the fraction
    friend bool operator==(const DateValue&, const DateValue&) = default;
};
struct DecimalValue {
    std::string digits;  // the decimal as text; only its kind matters here
    friend bool operator==(const DecimalValue&, const DecimalValue&) = default;
};
struct ObjectValue {
    const void* object = nullptr;
    friend bool operator==(const ObjectValue&, const ObjectValue&) = default;
};

using Number = std::variant<EmptyValue, std::int16_t, std::int32_t, float, double, Currency,
                            bool, std::uint8_t, std::string, NullValue, DateValue,
                            DecimalValue, ObjectValue>;

// True for the five numeric kinds.
bool IsNumberKind(const Number& value);

// The value as a double; internal error 51 for a kind that is no number.
double NumberAsDouble(const Number& value);
