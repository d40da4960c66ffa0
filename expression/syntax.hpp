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

// A term of the sum that f is at its top, as typed: its text, and whether
// it is subtracted. Integrated one by one, the terms of a sum can be
// proven where the whole is not, as narrow peaks in different places.
struct Term {
    std::uint16_t begin;
    std::uint16_t length;
    bool subtracted;
};

inline constexpr std::size_t MOST_TERMS = 8;

// The terms of f's sum, left to right: none where f is no sum, or one of
// more than MOST_TERMS terms.
inline std::size_t top_level_terms(const Syntax& syntax, std::array<Term, MOST_TERMS>& terms)
{
    if (syntax.node_count == 0) {
        return 0;
    }
    // The sum's operators, from the last one typed back to the first.
    std::array<const SyntaxNode*, MOST_TERMS - 1> operators{};
    std::size_t count = 0;
    const SyntaxNode* node = &syntax.nodes[syntax.node_count - 1];
    while (node->shape == Shape::add || node->shape == Shape::subtract) {
        if (count == operators.size()) {
            return 0;
        }
        operators[count++] = node;
        node = &syntax.nodes[node->left];
    }
    if (count == 0) {
        return 0;
    }
    std::size_t end = 0;
    while (syntax.text[end] != '\0') {
        ++end;
    }
    std::uint16_t from = 0;
    bool subtracted = false;
    for (std::size_t i = 0; i <= count; ++i) {
        const SyntaxNode* const next = i < count ? operators[count - 1 - i] : nullptr;
        const std::size_t to = next != nullptr ? next->begin : end;
        terms[i] = {from, static_cast<std::uint16_t>(to - from), subtracted};
        if (next != nullptr) {
            from = static_cast<std::uint16_t>(next->begin + next->length);
            subtracted = next->shape == Shape::subtract;
        }
    }
    return count + 1;
}

}  // namespace expression
