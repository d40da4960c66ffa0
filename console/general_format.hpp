// Formats a double as "%g" does, except that an exponent always carries its
// sign and exactly three digits: 4.06372e-07 becomes 4.06372e-007. Values
// that "%g" writes without an exponent, and inf and nan, are left as the C
// library writes them.
#pragma once

#include <cstddef>

namespace console {

// Room for the longest result, "-1.79769e+308", and its terminating zero.
inline constexpr std::size_t GENERAL_TEXT_SIZE = 16;

void format_general(double value, char (&text)[GENERAL_TEXT_SIZE]);

}  // namespace console
