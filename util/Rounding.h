#pragma once
// Rounding and comparison.
#include "util/Number.h"

#include <cstdint>

// The largest whole number not above x: 2.7 gives 2, -2.5 gives -3.
double RoundDown(double x);

// RoundDown(x + 0.5): halves go up (2.5 gives 3, -2.5 gives -2).
double RoundOff(double x);

// f = RoundDown(x); f + 1 when x - f is greater than 0.5, else f: halves go
// down (2.5 gives 2, 2.51 gives 3, -2.5 gives -3, -2.4 gives -2).
// A result outside -32768..32767 raises AppError(err::Overflow) (6); a kind
// that is no number raises AppError(err::Internal) (51). (The classic "gives 0"
// after error 51: in C++ the raised error is the result.)
std::int16_t RoundToInteger(const Number& x);

// a when a <= b, else b (a on a tie), keeping the chosen argument's own kind:
// MinValue(std::int16_t{2}, 2.0) is the 16-bit integer 2. Either argument of
// a kind that is no number raises AppError(err::Internal) (51).
Number MinValue(const Number& a, const Number& b);

// a when a >= b, else b (a on a tie), keeping its kind; error 51 as MinValue.
Number MaxValue(const Number& a, const Number& b);
