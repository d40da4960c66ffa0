// The integrand and the composite rules against hand formulas, closed forms
// and their orders of convergence.

#include "closed_forms.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"

#include <gtest/gtest.h>

#include <cmath>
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

TEST(CompositeRules, SimpsonWithFourSubIntervalsUsesTheRunningAbscissa)
{
    const double h = 0.8 / 4.0;
    const double x1 = 0.0 + h;
    const double x2 = x1 + h;
    const double x3 = x2 + h;
    ASSERT_NE(x3, 0.6) << "0.2 + 0.2 + 0.2 lies one unit in the last place above 0.6";
    const double sum =
        (((integrand(0.0) + 4.0 * integrand(x1)) + 2.0 * integrand(x2)) + 4.0 * integrand(x3)) + integrand(0.8);
    EXPECT_EQ(quadrature::simpson_rule(0.0, 0.8, 4.0), (0.8 * sum) / 12.0)
        << "the last odd node is the running x, the end point is b itself";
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

INSTANTIATE_TEST_SUITE_P(CompositeRules, EveryRule, ::testing::ValuesIn(RULES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
