// Binds a program to a Boost.Multiprecision number type, such as
// cpp_bin_float_50: pi and e to the type's full precision, and each literal
// converted from its decimal text as typed, so that 0.2 is 0.2 to 50 digits
// and not the double nearest 0.2. Bind once, then evaluate many times:
//
//   expression::Literals<cpp_bin_float_50> literals;  // about 32 KB
//   expression::bind_literals(program, literals);
//   cpp_bin_float_50 y = expression::evaluate(program, literals, x);
//
// Kept apart from evaluate.hpp so that the double path needs no Boost.
#pragma once

#include "expression/program.hpp"

#include <boost/math/constants/constants.hpp>

#include <cstddef>

namespace expression {

template <class Real> void bind_literals(const Program& program, Literals<Real>& literals)
{
    literals.values[PI_SLOT] = boost::math::constants::pi<Real>();
    literals.values[E_SLOT] = boost::math::constants::e<Real>();
    for (std::size_t i = 0; i < program.literal_count; ++i) {
        literals.values[FIRST_LITERAL_SLOT + i] = Real(program.literal_text.data() + program.literal_offsets[i]);
    }
}

}  // namespace expression
