// Binds a program to Arb's balls (quadrature/ball.hpp): pi and e, and each
// literal from its decimal text as typed, each a ball that holds the exact
// value at the working precision of the scope it is bound in. Bind again for
// another precision.
//
// Kept apart from evaluate.hpp so that the double path needs no Arb.
#pragma once

#include "expression/program.hpp"
#include "quadrature/ball.hpp"

#include <cstddef>

namespace expression {

inline void bind_literals(const Program& program, Literals<quadrature::Ball>& literals)
{
    const slong precision = quadrature::ball_precision();
    acb_const_pi(literals.values[PI_SLOT].get(), precision);
    quadrature::Ball one(1);
    acb_exp(literals.values[E_SLOT].get(), one.get(), precision);
    for (std::size_t i = 0; i < program.literal_count; ++i) {
        quadrature::ball_from_decimal(literals.values[FIRST_LITERAL_SLOT + i],
                                      program.literal_text.data() + program.literal_offsets[i]);
    }
}

}  // namespace expression
