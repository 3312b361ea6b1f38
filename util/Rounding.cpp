#include "util/Rounding.h"

#include "util/AppError.h"

#include <cmath>

namespace {

// Compares two numbers of any numeric kinds by their values: -1, 0 or 1.
// Two currencies compare exactly; otherwise the values meet as long double,
// which holds every 32-bit integer, single and double exactly.
int compareNumbers(const Number& a, const Number& b)
{
    if (!IsNumberKind(a) || !IsNumberKind(b))
        throw AppError(err::Internal, "not a number");
    if (auto ca = std::get_if<Currency>(&a)) {
        if (auto cb = std::get_if<Currency>(&b))
            return ca->scaled < cb->scaled ? -1 : (ca->scaled > cb->scaled ? 1 : 0);
    }
    auto value = [](const Number& n) -> long double {
        if (auto c = std::get_if<Currency>(&n))
            return static_cast<long double>(c->scaled) / 10000.0L;
        return NumberAsDouble(n);
    };
    const long double x = value(a);
    const long double y = value(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}

double RoundDown(double x) { return std::floor(x); }

double RoundOff(double x) { return RoundDown(x + 0.5); }

std::int16_t RoundToInteger(const Number& x)
{
    const double value = NumberAsDouble(x);   // error 51 for other kinds
    const double f = RoundDown(value);
    const double result = (value - f > 0.5) ? f + 1 : f;
    if (!(result >= -32768.0 && result <= 32767.0))
        throw AppError(err::Overflow, "overflow");
    return static_cast<std::int16_t>(result);
}

Number MinValue(const Number& a, const Number& b)
{
    return compareNumbers(a, b) <= 0 ? a : b;
}

Number MaxValue(const Number& a, const Number& b)
{
    return compareNumbers(a, b) >= 0 ? a : b;
}
