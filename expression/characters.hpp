// The message for a character that no expression may hold: it names the
// character (by its code point too, since it may look like an ASCII one or
// be invisible) and, for the look-alikes that pasted or typeset text brings,
// such as the multiplication sign or the minus sign, says what to type.
#pragma once

#include <cstddef>

namespace expression {

// Writes into message (capacity bytes, zero-terminated) why the one
// character of length bytes at text + begin cannot be read.
void describe_refused_character(const char* text, std::size_t begin, std::size_t length, char* message,
                                std::size_t capacity);

}  // namespace expression
