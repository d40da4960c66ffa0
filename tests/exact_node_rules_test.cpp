// The rules at exact nodes, in 50 digits, against the closed forms of their
// truncation error on the program's polynomial (closed_forms.hpp); and the
// program's doubles against them: Simpson's rounding floor as measured.

#include "quadrature/composite_rules.hpp"
#include "quadrature/exact_node_rules.hpp"
#include "quadrature/integrand.hpp"
#include "reference/estimated_integral.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using quadrature::Real50;

Real50 polynomial(const Real50& x)
{
    return Real50("0.2") + 25 * x - 200 * pow(x, 2) + 675 * pow(x, 3) - 900 * pow(x, 4) + 400 * pow(x, 5);
}

// Over [0, 0.8] with 0.8 exact: the integral and the Euler-Maclaurin series
// of closed_forms.hpp, which end after two terms for a quintic.
const Real50 B = Real50("0.8");
const Real50 INTEGRAL = Real50(3076) / 1875;

struct Truncation {
    std::int64_t n;
    Real50 midpoint;
    Real50 trapezoid;
    Real50 simpson;
};

Truncation closed_form(std::int64_t n)
{
    const Real50 h = B / n;
    const Real50 panel = 2 * h;
    return {n, 2 * pow(panel, 2) - Real50(7) / 3 * pow(panel, 4), -4 * pow(h, 2) + Real50(8) / 3 * pow(h, 4),
            -Real50(32) / 3 * pow(h, 4)};
}

TEST(ExactNodeRules, TruncationErrorsMatchTheClosedForms)
{
    for (const std::int64_t n : {2, 64, 8192}) {
        const Real50 h = B / n;
        auto node = [&h](std::int64_t i) { return polynomial(i * h); };
        const Truncation expected = closed_form(n);
        const Real50 tolerance = Real50("1e-40");
        EXPECT_LT(abs(quadrature::exact_midpoint_rule(node, h, n) - INTEGRAL - expected.midpoint), tolerance) << n;
        EXPECT_LT(abs(quadrature::exact_trapezoidal_rule(node, h, n) - INTEGRAL - expected.trapezoid), tolerance) << n;
        EXPECT_LT(abs(quadrature::exact_simpson_rule(node, h, n) - INTEGRAL - expected.simpson), tolerance) << n;
    }
}

// At n = 8192 Simpson's truncation error is (32/3) h^4 = 9.7e-16, but the
// program's double is some 1e-13 away: the rest is rounding.
TEST(ExactNodeRules, SimpsonAtTheLastSweepIsRoundingBound)
{
    const std::int64_t n = 8192;
    const Real50 h = Real50(0.8) / n;  // the rules' own interval, [0, 0.8 in double]
    auto node = [&h](std::int64_t i) { return polynomial(i * h); };
    const Real50 exact = quadrature::exact_simpson_rule(node, h, n);
    const Real50 integral = quadrature::estimated_integral(polynomial, 0.0, 0.8).value;
    const Real50 truncation = exact - integral;
    const Real50 rounding = quadrature::simpson_rule(0.0, 0.8, 8192.0) - exact;
    EXPECT_LT(abs(truncation), Real50("1e-15"));
    EXPECT_GT(abs(truncation), Real50("9e-16"));
    EXPECT_GT(abs(rounding), 100 * abs(truncation));
}

}  // namespace
