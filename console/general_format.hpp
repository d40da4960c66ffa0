// Formats a double as "%g" does, except that an exponent always carries its
// sign and exactly three digits: 4.06372e-07 becomes 4.06372e-007. Values
// that "%g" writes without an exponent are left as the C library writes
// them; a value that is not finite, as every text of the program's says it
// (non_finite_name): a percent error against an integral of 0 is "not a
// number", never the C library's "-nan".
#pragma once

#include <cstddef>

namespace console {

// Room for the longest result, "-1.79769e+308", and its terminating zero.
inline constexpr std::size_t GENERAL_TEXT_SIZE = 16;

// A value that is not finite, said one way wherever it is said: "+∞", "−∞"
// or "not a number".
const char* non_finite_name(double value);

void format_general(double value, char (&text)[GENERAL_TEXT_SIZE]);

}  // namespace console
