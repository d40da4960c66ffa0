// Reads an expression into a Program (program.hpp), or says why it cannot.
//
//   sum      = product { ("+" | "-") product }
//   product  = signed { ("*" | "/") signed }
//   signed   = "-" signed | power
//   power    = primary [ "^" signed ]
//   primary  = number | "x" | "pi" | "e" | function "(" sum ")"
//            | pair "(" sum "," sum ")" | "if" "(" condition "," sum "," sum ")"
//            | "(" sum ")"
//   condition = sum ("<" | "<=" | ">" | ">=") sum
//   function = sin cos tan asin acos atan sinh cosh tanh exp log ln log10 sqrt cbrt abs
//   pair     = min max
//
// So ^ is right-associative and binds tighter than a minus sign on its left:
// -x^2 is -(x^2), 2^3^2 is 2^9, and 2^-1 is one half. Numbers and names are
// described in tokens.hpp; white space may stand between any two of them.
//
// A text is refused, with the column where reading stopped and what was
// expected there, when it does not follow the grammar, is longer than
// MAX_TEXT_LENGTH, nests deeper than MAX_NESTING, or holds a literal that
// double cannot hold: one beyond its range (1e999), or one that is not zero
// but rounds to zero or to a subnormal (1e-999, 1e-310), where double and
// 50 digits would integrate different functions. 0/0 is not refused: it is
// evaluated, to NaN. The length is checked before anything else is read, so
// a text of any size costs at most MAX_TEXT_LENGTH characters' work. The
// text is any bytes: a zero byte, or any other control character, in it is
// refused with its column.
#pragma once

#include "expression/program.hpp"
#include "expression/syntax.hpp"

#include <string_view>

namespace expression {

// f(x): returns true and fills program, or returns false and fills error
// (and program then has no steps).
bool parse_function(std::string_view text, Program& program, ParseError& error);

// The same, and where it is read, the tree of the text as written too.
bool parse_function(std::string_view text, Program& program, ParseError& error, Syntax& syntax);

// The same for an end of the interval, such as pi/2, where x is refused.
bool parse_constant(std::string_view text, Program& program, ParseError& error);

}  // namespace expression
