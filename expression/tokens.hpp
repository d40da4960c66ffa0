// The words of an expression: numbers, names, operators and parentheses,
// read one at a time from a zero-terminated text, white space skipped.
//
// A number is digits with at most one decimal point and at least one digit
// (2, 0.25, .5, 2.), then perhaps an exponent: e or E, a sign perhaps, and
// digits. An e not followed by such digits is not part of the number, so 2e
// is 2 followed by the name e. A name is a letter or _, then letters, digits
// or _. Anything else is one character: an ASCII symbol, or a whole UTF-8
// sequence, so that it can be named in a message.
#pragma once

#include "expression/program.hpp"

#include <cstddef>
#include <cstdint>

namespace expression {

enum class TokenKind {
    end,
    number,
    second_point,  // a number directly followed by another '.', as in 1.2.3
    variable,      // x
    constant,      // pi or e
    function,
    pair_function,  // of two arguments: min or max
    choice,         // if
    unknown_name,
    plus,
    minus,
    times,
    divided_by,
    power,
    open,
    close,
    comma,
    relation,  // < <= > >=, its step in function
    other,     // any other character
};

struct Token {
    TokenKind kind;
    std::size_t begin;   // offset in the text
    std::size_t length;  // in bytes
    Operation function;  // for a function; for min and max, the step of their stack form; for a relation, its choice
    std::uint16_t slot;  // for a constant
};

// The token that starts at or after offset position of text.
Token next_token(const char* text, std::size_t position);

// The known names, for a message: "x, pi, e, sin, ..., abs" or, without the
// variable, "pi, e, sin, ..., abs".
const char* known_names(bool with_variable);

}  // namespace expression
