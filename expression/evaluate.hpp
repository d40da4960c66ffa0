// Evaluates a program (program.hpp) at x, in any number type Real that has
// the arithmetic operators and the functions sin, cos, ..., cbrt, pow, found by
// argument-dependent lookup or else in std.
//
// The constants come from a Literals<Real> bound to the program: for double
// the program carries its own (evaluate(program, x) below); for the 50-digit
// type, multiprecision.hpp fills one. Each step rounds to Real, in the order
// typed, except that the two sides of + and * may be swapped, which changes
// no IEEE result. ^ is pow, whatever its exponent: in double exactly the
// std::pow(x, 2.0) of the program's own integrand; in Boost's types a whole
// exponent is exact for a negative base too ((-2)^3 is -8).
//
// Nothing is allocated and nothing is set up per call: the steps run in one
// switch, on a local stack of MAX_STACK values.
//
// Values that are not finite are not refused here: 1/x at 0 gives inf and
// sqrt(-1) NaN, for the caller to report.
#pragma once

#include "expression/program.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace expression {

// min and max as f takes them, for double and the 50-digit type (balls and
// series have their own): NaN where either operand is NaN, so that no value
// that is not finite is hidden, and the same result either way round, -0
// taken as below +0.
template <class Real> Real extreme(const Real& a, const Real& b, bool largest)
{
    using std::isnan, std::signbit;
    if (isnan(a) || isnan(b)) {
        return a + b;
    }
    if (a < b || b < a) {
        return (a < b) == largest ? b : a;
    }
    return signbit(a) == largest ? b : a;
}

template <class Real> Real minimum(const Real& a, const Real& b)
{
    return extreme(a, b, false);
}

template <class Real> Real maximum(const Real& a, const Real& b)
{
    return extreme(a, b, true);
}

// if's value, for double and the 50-digit type (balls and series have
// their own): then_value where difference, l - r, is below 0 (below) or
// above it, or equal to it too (or_zero); else else_value. NaN where the
// difference is NaN: no condition holds of it, and none is hidden.
template <class Real>
Real choose(const Real& difference, bool below, bool or_zero, const Real& then_value, const Real& else_value)
{
    using std::isnan;
    if (isnan(difference)) {
        return difference;
    }
    const Real zero(0);
    const bool strictly = below ? difference < zero : zero < difference;
    const bool equal = !(difference < zero) && !(zero < difference);
    return strictly || (or_zero && equal) ? then_value : else_value;
}

// Real is the literals' type; x is converted to it.
template <class Real>
Real evaluate(const Program& program, const Literals<Real>& literals, const std::type_identity_t<Real>& x)
{
    using std::abs, std::acos, std::asin, std::atan, std::cbrt, std::cos, std::cosh, std::exp, std::log, std::log10,
        std::pow, std::sin, std::sinh, std::sqrt, std::tan, std::tanh;

    std::array<Real, MAX_STACK> stack;
    std::size_t top = 0;
    Real a{};
    const Step* const end = program.steps.data() + program.step_count;
    for (const Step* step = program.steps.data(); step != end; ++step) {
        const Real& c = literals.values[step->constant];
        switch (step->operation) {
        case Operation::load:
            stack[top++] = a;
            a = c;
            break;
        case Operation::load_x:
            stack[top++] = a;
            a = x;
            break;
        case Operation::x_add:
            stack[top++] = a;
            a = x + c;
            break;
        case Operation::x_subtract:
            stack[top++] = a;
            a = x - c;
            break;
        case Operation::x_multiply:
            stack[top++] = a;
            a = x * c;
            break;
        case Operation::x_divide:
            stack[top++] = a;
            a = x / c;
            break;
        case Operation::x_power:
            stack[top++] = a;
            a = pow(x, c);
            break;
        case Operation::monomial:
            stack[top++] = a;
            a = c * pow(x, literals.values[step->exponent]);
            break;
        case Operation::add_monomial:
            a = a + c * pow(x, literals.values[step->exponent]);
            break;
        case Operation::subtract_monomial:
            a = a - c * pow(x, literals.values[step->exponent]);
            break;
        case Operation::add:
            a = a + c;
            break;
        case Operation::subtract:
            a = a - c;
            break;
        case Operation::multiply:
            a = a * c;
            break;
        case Operation::divide:
            a = a / c;
            break;
        case Operation::power:
            a = pow(a, c);
            break;
        case Operation::reverse_subtract:
            a = c - a;
            break;
        case Operation::reverse_divide:
            a = c / a;
            break;
        case Operation::reverse_power:
            a = pow(c, a);
            break;
        case Operation::add_stack:
            a = stack[--top] + a;
            break;
        case Operation::subtract_stack:
            a = stack[--top] - a;
            break;
        case Operation::multiply_stack:
            a = stack[--top] * a;
            break;
        case Operation::divide_stack:
            a = stack[--top] / a;
            break;
        case Operation::power_stack:
            a = pow(stack[--top], a);
            break;
        case Operation::reverse_subtract_stack:
            a = a - stack[--top];
            break;
        case Operation::reverse_divide_stack:
            a = a / stack[--top];
            break;
        case Operation::reverse_power_stack:
            a = pow(a, stack[--top]);
            break;
        case Operation::negate:
            a = -a;
            break;
        case Operation::minimum:
            a = minimum(a, c);
            break;
        case Operation::maximum:
            a = maximum(a, c);
            break;
        case Operation::x_minimum:
            stack[top++] = a;
            a = minimum(x, c);
            break;
        case Operation::x_maximum:
            stack[top++] = a;
            a = maximum(x, c);
            break;
        case Operation::minimum_stack:
            a = minimum(stack[--top], a);
            break;
        case Operation::maximum_stack:
            a = maximum(stack[--top], a);
            break;
        case Operation::choose_below:
        case Operation::choose_at_most:
        case Operation::choose_above:
        case Operation::choose_at_least: {
            const Real then_value = stack[--top];
            const Real& difference = stack[--top];
            const Operation choice = step->operation;
            const bool below = choice == Operation::choose_below || choice == Operation::choose_at_most;
            const bool or_zero = choice == Operation::choose_at_most || choice == Operation::choose_at_least;
            a = choose(difference, below, or_zero, then_value, a);
        } break;
        case Operation::sin:
            a = sin(a);
            break;
        case Operation::cos:
            a = cos(a);
            break;
        case Operation::tan:
            a = tan(a);
            break;
        case Operation::asin:
            a = asin(a);
            break;
        case Operation::acos:
            a = acos(a);
            break;
        case Operation::atan:
            a = atan(a);
            break;
        case Operation::sinh:
            a = sinh(a);
            break;
        case Operation::cosh:
            a = cosh(a);
            break;
        case Operation::tanh:
            a = tanh(a);
            break;
        case Operation::exp:
            a = exp(a);
            break;
        case Operation::log:
            a = log(a);
            break;
        case Operation::log10:
            a = log10(a);
            break;
        case Operation::sqrt:
            a = sqrt(a);
            break;
        case Operation::cbrt:
            a = cbrt(a);
            break;
        case Operation::abs:
            a = abs(a);
            break;
        }
    }
    return a;
}

// f(x) in double, with the program's own constants.
inline double evaluate(const Program& program, double x)
{
    return evaluate(program, program.doubles, x);
}

}  // namespace expression
