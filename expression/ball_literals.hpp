// Binds a program to Arb's balls (numbers/ball.hpp): pi and e, and each
// literal from its decimal text as typed, each a ball that holds the exact
// value at the working precision of the scope it is bound in. Bind again for
// another precision.
//
// Kept apart from evaluate.hpp so that the double path needs no Arb.
#pragma once

#include "expression/program.hpp"
#include "numbers/ball.hpp"

#include <cstddef>

namespace expression {

// Calls bind(slot, ball) for each constant of the program: pi, e and each
// literal, in balls at the working precision.
template <class Bind> void for_each_constant_ball(const Program& program, Bind&& bind)
{
    const slong precision = quadrature::ball_precision();
    quadrature::Ball value;
    acb_const_pi(value.get(), precision);
    bind(PI_SLOT, value);
    quadrature::Ball one(1);
    acb_exp(value.get(), one.get(), precision);
    bind(E_SLOT, value);
    for (std::size_t i = 0; i < program.literal_count; ++i) {
        quadrature::ball_from_decimal(value, program.literal_text.data() + program.literal_offsets[i]);
        bind(FIRST_LITERAL_SLOT + i, value);
    }
}

inline void bind_literals(const Program& program, Literals<quadrature::Ball>& literals)
{
    for_each_constant_ball(program,
                           [&](std::size_t slot, const quadrature::Ball& value) { literals.values[slot] = value; });
}

}  // namespace expression
