#include "console/general_format.hpp"

#include <cstdio>
#include <cstring>

namespace console {

void format_general(double value, char (&text)[GENERAL_TEXT_SIZE])
{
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
