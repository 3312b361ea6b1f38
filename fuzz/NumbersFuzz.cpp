// The number conversions of the settings file and the data files: any text
// is a number or a conversion error, never anything else, and every value
// written reads back as itself.
#include "util/AppError.h"
#include "util/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LeadingInteger(text);
    try {
        const double value = ParseNumber(text);
        require(std::isfinite(value));
        for (auto convert : {+[](double v) { return double(ToLong(v)); },
                             +[](double v) { return double(ToInteger(v)); },
                             +[](double v) { return double(ToSingle(v)); }}) {
            try {
                convert(value);
            } catch (const AppError& e) {
                require(e.number() == err::Overflow);
            }
        }
    } catch (const AppError& e) {
        require(e.number() == err::TypeMismatch || e.number() == err::Overflow);
    }

    // The bytes as a single and as a double: written, they read back the
    // same (a single that needs more than seven digits as its nearest
    // seven-digit neighbour).
    if (size >= sizeof(float)) {
        float single;
        std::memcpy(&single, data, sizeof single);
        if (std::isfinite(single)) {
            const float back = ToSingle(ParseNumber(SingleText(single)));
            require(back == single || std::fabs(double(back) - single) <= std::fabs(double(single)) * 1e-6);
        }
    }
    if (size >= sizeof(double)) {
        double number;
        std::memcpy(&number, data, sizeof number);
        if (std::isfinite(number))
            require(ParseNumber(DoubleText(number)) == number);
    }
    return 0;
}
