// Whether a decimal text that claims digits significant digits of an exact
// value, a ball, is that value rounded to them: within half a unit of its
// last digit.
#pragma once

#include "numbers/ball.hpp"

#include <gtest/gtest.h>

#include <string>

inline ::testing::AssertionResult correctly_rounded(const std::string& text, int digits, const quadrature::Ball& exact)
{
    using quadrature::Ball;
    const slong precision = quadrature::DEFAULT_BALL_PRECISION;
    const quadrature::BallScope scope(precision, false);
    Ball shown;
    quadrature::ball_from_decimal(shown, text.c_str());
    Ball unit(10);
    const Ball magnitude = log10(abs(exact));
    const slong first = arf_get_si(arb_midref(magnitude.real()), ARF_RND_FLOOR);
    acb_pow_si(unit.get(), unit.get(), first - digits + 1, precision);
    const Ball gap = abs(shown - exact) - unit * Ball(0.5);
    if (arb_is_nonpositive(gap.real())) {
        return ::testing::AssertionSuccess();
    }
    char* closed_form = arb_get_str(exact.real(), 50, 0);
    auto failure = ::testing::AssertionFailure() << text << " is not " << closed_form << " to " << digits << " digits";
    flint_free(closed_form);
    return failure;
}
