/*
 * Converts doubles to fixed-point currency and reads a Number back as a double. IsNumberKind and
 * NumberAsDouble list the same five kinds and must be changed together.
 */
#include "util/Number.h"

#include "util/AppError.h"

#include <cmath>

Currency Currency::FromDouble(double value)
{
    // In the default rounding mode 0.03125 becomes 312.5 and then 312, the even neighbour.
    const double scaled = std::nearbyint(value * 10000.0);
    // -2^63 and 2^63 are exact doubles; the range is [-2^63, 2^63).
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        throw AppError(err::Overflow, "currency overflow");
    return Currency{static_cast<std::int64_t>(scaled)};
}

bool IsNumberKind(const Number& value)
{
    return std::holds_alternative<std::int16_t>(value) || std::holds_alternative<std::int32_t>(value)
        || std::holds_alternative<float>(value) || std::holds_alternative<double>(value)
        || std::holds_alternative<Currency>(value);
}

double NumberAsDouble(const Number& value)
{
    if (auto p = std::get_if<std::int16_t>(&value))
        return *p;
    if (auto p = std::get_if<std::int32_t>(&value))
        return *p;
    if (auto p = std::get_if<float>(&value))
        return *p;
    if (auto p = std::get_if<double>(&value))
        return *p;
    if (auto p = std::get_if<Currency>(&value))
        return p->ToDouble();
    throw AppError(err::Internal, "not a number");
}
