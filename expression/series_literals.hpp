// Binds a program to truncated series (numbers/series.hpp): each constant
// is the constant series of its ball (ball_literals.hpp), so that f's
// derivatives in Taylor arithmetic see the exact values as typed; so at a
// point and over a ball alike for LimitSeries.
#pragma once

#include "expression/ball_literals.hpp"
#include "expression/program.hpp"
#include "numbers/limit_series.hpp"
#include "numbers/series.hpp"

#include <cstddef>

namespace expression {

inline void bind_literals(const Program& program, Literals<quadrature::Series>& literals)
{
    for_each_constant_ball(program, [&](std::size_t slot, const quadrature::Ball& value) {
        literals.values[slot] = quadrature::series_constant(value.real());
    });
}

inline void bind_literals(const Program& program, Literals<quadrature::LimitSeries>& literals)
{
    for_each_constant_ball(program, [&](std::size_t slot, const quadrature::Ball& value) {
        literals.values[slot] = quadrature::limit_constant(value.real());
    });
}

}  // namespace expression
