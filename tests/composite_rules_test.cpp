// The integrand and the composite rules against hand formulas, closed forms
// and their orders of convergence.

#include "closed_forms.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using quadrature::integrand;

TEST(Integrand, MatchesHandValues)
{
    EXPECT_EQ(integrand(0.0), 0.2) << "every power of zero is zero, so f(0) is the constant term exactly";
    // 0.2 + 10 - 32 + 43.2 - 23.04 + 4.096 and 0.2 + 20 - 128 + 345.6 - 368.64 + 131.072
    EXPECT_NEAR(integrand(0.4), 2.456, 1e-13) << "f(0.4) by hand";
    EXPECT_NEAR(integrand(0.8), 0.232, 1e-12) << "f(0.8) by hand, after cancellation of terms near 400";
}

TEST(CompositeRules, TwoSubIntervalsFollowTheHandFormulas)
{
    const double f0 = integrand(0.0);
    const double f4 = integrand(0.4);
    const double f8 = integrand(0.8);
    EXPECT_EQ(quadrature::midpoint_rule(0.0, 0.8, 2.0), ((0.8 * f4) * 2.0) / 2.0)
        << "mid-point, n = 2: one panel of width 0.8 at its centre";
    EXPECT_EQ(quadrature::trapezoidal_rule(0.0, 0.8, 2.0), (0.8 * ((f0 + 2.0 * f4) + f8)) / 4.0)
        << "trapezoid, n = 2: weights 1, 2, 1";
    EXPECT_EQ(quadrature::simpson_rule(0.0, 0.8, 2.0), (0.8 * ((f0 + 4.0 * f4) + f8)) / 6.0)
        << "Simpson, n = 2: weights 1, 4, 1, loop body not run";

    EXPECT_NEAR(quadrature::midpoint_rule(0.0, 0.8, 2.0), 1.9648, 1e-13) << "mid-point, n = 2, by hand";
    EXPECT_NEAR(quadrature::trapezoidal_rule(0.0, 0.8, 2.0), 1.0688, 1e-13) << "trapezoid, n = 2, by hand";
    EXPECT_NEAR(quadrature::simpson_rule(0.0, 0.8, 2.0), 1.0256 * 4.0 / 3.0, 1e-13) << "Simpson, n = 2, by hand";
}

// At n = 8 the stepped abscissae part from a + i*h (i = 6, 7) and from b - h,
// and the last one plus h misses b, so each way of computing them gives
// another sum.
TEST(CompositeRules, SimpsonWithEightSubIntervalsStepsItsAbscissaAndEndsAtB)
{
    const double h = 0.8 / 8.0;
    double x[8] = {0.0};
    for (int i = 1; i < 8; ++i) {
        x[i] = x[i - 1] + h;
    }
    ASSERT_NE(x[6], 6.0 * h) << "0.1 added six times is not 6 * 0.1";
    ASSERT_NE(x[7], 7.0 * h) << "0.1 added seven times is not 7 * 0.1";
    ASSERT_NE(x[7], 0.8 - h) << "the last odd node is not b - h";
    ASSERT_NE(x[7] + h, 0.8) << "one more step misses b";

    double sum = integrand(x[0]);
    for (int i = 1; i < 7; i += 2) {
        sum = 4.0 * integrand(x[i]) + sum;
        sum = 2.0 * integrand(x[i + 1]) + sum;
    }
    sum = 4.0 * integrand(x[7]) + sum;
    sum = integrand(0.8) + sum;
    EXPECT_EQ(quadrature::simpson_rule(0.0, 0.8, 8.0), (0.8 * sum) / 24.0)
        << "weights 1, 4, 2, ..., 4, 1 at the stepped abscissae, and the end point is b itself";
}

// Whether the nodes at n = 8192 stay apart, for intervals up to the largest
// doubles: the drift of n steps, at most n * max(|a|, |b|) * 2^-53, against
// h / 2, each side worked out by hand. No product may overflow into a false
// "too narrow", nor a length beyond the doubles pass.
TEST(CompositeRules, IntervalCheckHoldsFromTheSmallestToTheLargestDoubles)
{
    struct Case {
        double a, b;
        bool length_finite, resolves;
    };
    const double largest = std::numeric_limits<double>::max();
    const Case cases[] = {
        {0.0, 0.8, true, true},
        {0.0, 1e308, true, true},                // drift 9.1e295, h/2 6.1e303
        {1e308, 1.5e308, true, true},            // drift 1.4e296, h/2 3.1e303
        {0.0, 3e304, true, true},                // drift 2.7e292, h/2 1.8e300
        {-largest, -1e308, true, true},          // the most negative double as an end
        {0.0, 1e-300, true, true},               // drift 9.1e-313, h/2 6.1e-305
        {1e6, 1e6 + 1e-9, true, false},          // drift 9.1e-7, h/2 6.1e-14
        {0x1p39 - 8192.0, 0x1p39, true, true},   // h = 1, drift exactly 1/2: the edge
        {0x1p39, 0x1p39 + 8192.0, true, false},  // h = 1, drift just past 1/2
        {-1e308, 1e308, false, false},           // b - a beyond the doubles
        {-largest, largest, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quadrature::interval_length_finite(c.a, c.b), c.length_finite) << "[" << c.a << ", " << c.b << "]";
        EXPECT_EQ(quadrature::interval_resolves(c.a, c.b, 8192.0), c.resolves) << "[" << c.a << ", " << c.b << "]";
    }
}

struct RuleCase {
    const char* name;
    quadrature::QuadratureRule rule;
    double (*exact)(double n);
    double order;           // the error falls by 2^order per doubling of n
    int first_ratio_power;  // from n = 2^this on, the leading error term dominates
    double rounding_floor;  // below this error, rounding hides the order
};

// The sweep's sub-interval counts are n = 2^1, 2^2, ..., 2^13.
constexpr int LAST_POWER = 13;

const RuleCase RULES[] = {
    {"midpoint", quadrature::midpoint_rule, closed_forms::midpoint, 2.0, 4, 1e-11},
    {"trapezoid", quadrature::trapezoidal_rule, closed_forms::trapezoid, 2.0, 3, 1e-11},
    {"Simpson", quadrature::simpson_rule, closed_forms::simpson, 4.0, 1, 1e-11},
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

class EveryRule : public ::testing::TestWithParam<RuleCase> {};

// A point too many or too few, or a wrong weight, moves the result by at
// least h * f, far more than the tolerance, at every n of the sweep.
TEST_P(EveryRule, MatchesItsClosedFormAtEveryNOfTheSweep)
{
    const RuleCase& c = GetParam();
    for (int power = 1; power <= LAST_POWER; ++power) {
        const double n = std::ldexp(1.0, power);
        EXPECT_NEAR(c.rule(0.0, 0.8, n), c.exact(n), 1e-12) << c.name << " rule, n = " << n;
    }
}

TEST_P(EveryRule, ErrorFallsWithItsOrderUntilTheRoundingFloor)
{
    const RuleCase& c = GetParam();
    const double expected_ratio = std::pow(2.0, c.order);
    for (int power = c.first_ratio_power; power < LAST_POWER; ++power) {
        const double n = std::ldexp(1.0, power);
        const double coarse = std::fabs(c.rule(0.0, 0.8, n) - closed_forms::EXACT_INTEGRAL);
        const double fine = std::fabs(c.rule(0.0, 0.8, n + n) - closed_forms::EXACT_INTEGRAL);
        if (fine < c.rounding_floor) {
            break;
        }
        EXPECT_NEAR(coarse / fine, expected_ratio, 0.03 * expected_ratio)
            << c.name << " rule, error ratio from n = " << n << " to " << n + n;
    }
}

// Outside its preconditions a rule stops at its assert instead of looping
// without end (a > b) or counting on a fraction of a sub-interval.
TEST_P(EveryRule, RejectsArgumentsOutsideItsPreconditions)
{
#if defined(NDEBUG)
    GTEST_SKIP() << "asserts are compiled out of this build";
#elif !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "GoogleTest has no death tests on this platform";
#else
    const RuleCase& c = GetParam();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Arguments {
        double a, b, n;
        bool odd = false;
    };
    const Arguments rejected[] = {
        {0.8, 0.0, 2.0},        // reversed limits
        {0.4, 0.4, 2.0},        // an empty interval
        {0.0, infinity, 2.0},   // an infinite limit
        {0.0, 0.8, 3.0, true},  // an odd n
        {0.0, 0.8, 2.5},        // a fractional n
        {0.0, 0.8, 0.0},        // no sub-intervals
    };
    // The trapezoid alone takes an odd n.
    const bool trapezoid = c.rule == static_cast<quadrature::QuadratureRule>(quadrature::trapezoidal_rule);
    for (const Arguments& args : rejected) {
        if (trapezoid && args.odd) {
            continue;
        }
        EXPECT_DEATH(c.rule(args.a, args.b, args.n), trapezoid ? "any_n_arguments_valid" : "rule_arguments_valid")
            << c.name << "(" << args.a << ", " << args.b << ", " << args.n << ")";
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(CompositeRules, EveryRule, ::testing::ValuesIn(RULES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
