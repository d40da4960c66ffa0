// An expression as it was written: the tree the reader builds while it
// reads, kept for showing f as mathematics. The program (program.hpp) is
// what is evaluated; the tree keeps what the program folds away, such as
// the parentheses typed, ln written for log, or a plus sign before a value.
#pragma once

#include "expression/program.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace expression {

enum class Shape : std::uint8_t {
    number,     // a literal, its text as typed
    variable,   // x
    constant,   // pi or e
    call,       // a function, its name as typed, of left
    pair_call,  // min or max, its name as typed, of left and right
    group,      // left in parentheses
    negate,     // -left
    positive,   // +left
    add,        // left + right
    subtract,
    multiply,
    divide,
    power,  // left ^ right
    // if's condition: left < right, and so on, the relation its text.
    less,
    less_or_equal,
    greater,
    greater_or_equal,
    choice,  // if(left, right, third): left a condition
};

struct SyntaxNode {
    Shape shape;
    std::uint16_t begin;   // the text of a number, name or function: where
    std::uint16_t length;  // it starts in Syntax::text, and its length
    std::uint16_t left;    // the operands, by index
    std::uint16_t right;
    std::uint16_t third;  // if's value where its condition does not hold
};

// Each node comes from a token of its own (a literal, a name, a function's
// name, an opening parenthesis, a sign or an operator), so there are at
// most as many nodes as characters.
inline constexpr std::size_t MAX_SYNTAX_NODES = MAX_TEXT_LENGTH;

struct Syntax {
    std::array<char, MAX_TEXT_LENGTH + 1> text;  // as read, zero-terminated
    // Each node after its operands: the whole expression is the last.
    std::array<SyntaxNode, MAX_SYNTAX_NODES> nodes;
    std::size_t node_count;
};

}  // namespace expression
