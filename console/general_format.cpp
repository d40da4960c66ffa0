#include "console/general_format.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace console {

const char* non_finite_name(double value)
{
    if (std::isnan(value)) {
        return "not a number";
    }
    return value > 0 ? "+\u221e" : "\u2212\u221e";
}

void format_general(double value, char (&text)[GENERAL_TEXT_SIZE])
{
    if (!std::isfinite(value)) {
        std::snprintf(text, GENERAL_TEXT_SIZE, "%s", non_finite_name(value));
        return;
    }
    std::snprintf(text, GENERAL_TEXT_SIZE, "%g", value);

    char* const exponent_mark = std::strchr(text, 'e');
    if (exponent_mark == nullptr) {
        return;
    }
    // "%g" writes at least two exponent digits after the sign; pad on the left.
    char* const digits = exponent_mark + 2;
    const std::size_t count = std::strlen(digits);
    if (count >= 3) {
        return;
    }
    const std::size_t padding = 3 - count;
    std::memmove(digits + padding, digits, count + 1);
    std::memset(digits, '0', padding);
}

}  // namespace console
