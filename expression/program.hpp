// An expression the user typed, such as sin(x)/x or pi/2, read once into a
// small fixed-size program that is then evaluated many times: in double for
// the rules, and in 50-digit arithmetic for the reference integral.
//
// Hand-written on purpose: no packaged parser evaluates in both double and
// multiprecision arithmetic and also builds offline for WebAssembly
// (muparser, for one, is double-only).
//
// The program runs on an accumulator with a stack below it. Each step takes
// its operands from the accumulator, from the stack, from x or from a
// numbered constant, as its operation says; the constants (pi, e and the literals) sit in a table per number
// type, Literals<Real>, so that a literal such as 0.2 is the double nearest
// 0.2 in double and 0.2 to 50 digits in the other. Nothing is allocated: all
// sizes follow from the longest text and the deepest nesting.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace expression {

// The longest text read, in characters; a longer one is refused unread.
inline constexpr std::size_t MAX_TEXT_LENGTH = 1000;

// How deep parentheses, function calls, signs and the exponents
// of ^ may nest together; each is one level of the reader's recursion.
inline constexpr int MAX_NESTING = 100;

// Every step comes from a token of at least one character.
inline constexpr std::size_t MAX_STEPS = MAX_TEXT_LENGTH;

// Literals need an operator between them, so at most one in two characters.
inline constexpr std::size_t MAX_LITERALS = (MAX_TEXT_LENGTH + 1) / 2;

// The constant table: pi and e, then the literals in the order typed.
inline constexpr std::uint16_t PI_SLOT = 0;
inline constexpr std::uint16_t E_SLOT = 1;
inline constexpr std::size_t FIRST_LITERAL_SLOT = 2;
inline constexpr std::size_t MAX_CONSTANTS = FIRST_LITERAL_SLOT + MAX_LITERALS;

// Computed values wait on the stack while the right side of + - * / or ^ is
// computed. Each level of nesting holds at most two of them, a sum's left
// side and a product's left side, the outermost level included (a power's
// base costs a level of its own, its exponent's). The first step pushes the
// accumulator's unused starting value, and x op x pushes one x for a moment.
inline constexpr std::size_t MAX_STACK = 2 * (MAX_NESTING + 1) + 2;

// In the comments, a is the accumulator, c and k the step's constants, s
// the value popped from the stack, and "push" pushes a. Every load pushes,
// so that a value still needed is kept; a load comes first in any program.
// emit.hpp says which shapes take one step.
enum class Operation : std::uint8_t {
    load,                    // push; a = c
    load_x,                  // push; a = x
    x_add,                   // push; a = x + c
    x_subtract,              // push; a = x - c
    x_multiply,              // push; a = x * c
    x_divide,                // push; a = x / c
    x_power,                 // push; a = x ^ c
    monomial,                // push; a = c * x ^ k
    add_monomial,            // a = a + c * x ^ k
    subtract_monomial,       // a = a - c * x ^ k
    add,                     // a = a + c
    subtract,                // a = a - c
    multiply,                // a = a * c
    divide,                  // a = a / c
    power,                   // a = a ^ c
    reverse_subtract,        // a = c - a
    reverse_divide,          // a = c / a
    reverse_power,           // a = c ^ a
    add_stack,               // a = s + a
    subtract_stack,          // a = s - a
    multiply_stack,          // a = s * a
    divide_stack,            // a = s / a
    power_stack,             // a = s ^ a
    reverse_subtract_stack,  // a = a - s
    reverse_divide_stack,    // a = a / s
    reverse_power_stack,     // a = a ^ s
    negate,                  // a = -a
    minimum,                 // a = min(a, c)
    maximum,                 // a = max(a, c)
    x_minimum,               // push; a = min(x, c)
    x_maximum,               // push; a = max(x, c)
    minimum_stack,           // a = min(s, a)
    maximum_stack,           // a = max(s, a)
    // if(l < r, p, q) and the others, with s2 = l - r and s1 = p popped:
    // a = p where the relation holds of l - r and 0, else a stays q.
    choose_below,     // l - r < 0
    choose_at_most,   // l - r <= 0
    choose_above,     // l - r > 0
    choose_at_least,  // l - r >= 0
    sin,
    cos,
    tan,
    asin,
    acos,
    atan,
    sinh,
    cosh,
    tanh,
    exp,
    log,  // natural; ln is the same step
    log10,
    sqrt,
    cbrt,  // the real cube root: -2 for -8
    abs,
};

struct Step {
    Operation operation;
    std::uint16_t constant;  // the slot of c, for the steps that take one
    std::uint16_t exponent;  // the slot of k
};

// The constants of one program in one number type, by slot.
template <class Real> struct Literals {
    std::array<Real, MAX_CONSTANTS> values;
};

struct Program {
    std::array<Step, MAX_STEPS> steps;
    std::size_t step_count;
    std::size_t stack_depth;    // the most values it ever holds on the stack
    std::size_t literal_count;  // slots from FIRST_LITERAL_SLOT on
    // Each literal's decimal text as typed, zero-terminated, in slot order,
    // and where each begins. A text takes its length plus one, and literals
    // are at least one character apart, so the length of the typed text plus
    // one suffices.
    std::array<char, MAX_TEXT_LENGTH + 1> literal_text;
    std::array<std::uint16_t, MAX_LITERALS> literal_offsets;
    // The constants in double, ready: pi, e and each literal correctly
    // rounded. Other number types bind their own (multiprecision.hpp).
    Literals<double> doubles;
};

// Room for a message, its zero included; longer ones are cut short.
inline constexpr std::size_t MESSAGE_CAPACITY = 256;

// Why a text was refused: where (the 1-based column, in bytes, which are
// characters up to the first character refused) and what, in one line of
// plain English, without the column.
struct ParseError {
    int column;
    std::array<char, MESSAGE_CAPACITY> message;
};

}  // namespace expression
