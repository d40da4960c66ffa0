// The steps of a program, written as the reader meets its operators.
//
// An operand is held back until an operator needs it, so that the common
// shapes take one step: x op c, a op c, c op a, and the monomial c*x^k,
// also when it is added to or subtracted from a value (a polynomial typed
// term by term takes one step a term). A computed operand waits in the
// accumulator; the next load pushes it onto the stack.
#pragma once

#include "expression/program.hpp"

#include <cstddef>
#include <cstdint>

namespace expression {

enum class Source {
    constant,  // slot
    x,
    power,     // x^k, k the constant in slot exponent
    monomial,  // c*x^k, c in slot and k in slot exponent
    computed,  // in the accumulator
};

struct Operand {
    Source source;
    std::uint16_t slot;
    std::uint16_t exponent;
};

inline constexpr Operand COMPUTED{Source::computed, 0, 0};

enum class BinaryOperator { add, subtract, multiply, divide, power, minimum, maximum };

struct Emitter {
    Program& program;
    std::size_t stack_size;  // values on the stack when the steps so far have run
};

// The operator applied to two operands read in this order.
Operand combine(Emitter& emitter, BinaryOperator binary, Operand left, Operand right);

// A function, or negation, of the operand.
Operand apply(Emitter& emitter, Operation function, Operand operand);

// The operand in the accumulator, loaded now if it was held back: as each
// of if's values must be, before the next is read.
Operand loaded(Emitter& emitter, Operand operand);

// if's choice, with l - r and p computed and waiting on the stack and q in
// the accumulator.
Operand choose(Emitter& emitter, Operation choice);

// Leaves the value of the whole expression in the accumulator.
void finish(Emitter& emitter, Operand result);

}  // namespace expression
