// The page's Newton-Cotes rules and the textbook's mid-point rule: their
// degrees of exactness, their leading error terms, their observed orders on
// exp(-x^2), and the mixed 1/3 and 3/8 scheme against its two parts.

#include "quadrature/composite_rules.hpp"
#include "quadrature/newton_cotes.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The integral of exp(-x^2) over [0, 1], sqrt(pi)/2 erf(1), to 17 digits.
constexpr double GAUSSIAN_INTEGRAL = 0.74682413281242702540;

double gaussian(double x)
{
    return std::exp(-x * x);
}

struct Rule {
    const char* name;
    int exact_degree;  // the highest power of x integrated exactly
    double n;          // the fewest sub-intervals the rule takes
    double (*value)(double (*)(double), double, double, double);
};

double midpoint(double (*f)(double), double a, double b, double n)
{
    return quadrature::panel_midpoint_rule(f, a, b, n);
}
template <int Degree> double newton_cotes(double (*f)(double), double a, double b, double n)
{
    return quadrature::newton_cotes_rule(f, Degree, a, b, n);
}
double mixed(double (*f)(double), double a, double b, double n)
{
    return quadrature::mixed_simpson_rule(f, a, b, n);
}

const Rule RULES[] = {
    {"mid-point", 1, 1, midpoint},          {"trapezoid", 1, 1, newton_cotes<1>},
    {"Simpson 1/3", 3, 2, newton_cotes<2>}, {"Simpson 3/8", 3, 3, newton_cotes<3>},
    {"Boole", 5, 4, newton_cotes<4>},       {"1/3 and 3/8", 3, 5, mixed},
};

double power_k = 0.0;
double power(double x)
{
    return std::pow(x, power_k);
}

// On [-1, 2] x^k integrates to (2^(k+1) + (-1)^k) / (k + 1): exact to
// rounding up to the rule's degree, missed by more than 1e-3 one above it.
TEST(NewtonCotes, IsExactUpToItsDegreeAndNotAbove)
{
    for (const Rule& rule : RULES) {
        for (int k = 0; k <= rule.exact_degree + 1; ++k) {
            power_k = k;
            const double exact = (std::pow(2.0, k + 1) + (k % 2 == 0 ? 1.0 : -1.0)) / (k + 1);
            const double value = rule.value(power, -1.0, 2.0, rule.n);
            if (k <= rule.exact_degree) {
                EXPECT_NEAR(value, exact, 1e-14 * std::fabs(exact) + 1e-15) << rule.name << ", x^" << k;
            } else {
                EXPECT_GT(std::fabs(value - exact), 1e-3) << rule.name << " misses x^" << k;
            }
        }
    }
}

// One panel's error on the first power missed, from the textbook's error
// terms with h the node spacing over [0, 1]: the value minus the integral is
//   mid-point  -h^3/24 f'',  trapezoid  h^3/12 f'',  Simpson  h^5/90 f'''',
//   3/8  3h^5/80 f'''',  Boole  8h^7/945 f^(6),
// exactly, since that derivative of x^(p) is the constant p!.
TEST(NewtonCotes, OnePanelMissesTheNextPowerByItsErrorTerm)
{
    struct Case {
        int rule;  // in RULES
        int p;
        double error;
    };
    const Case cases[] = {
        {0, 2, -2.0 / 24.0},
        {1, 2, 2.0 / 12.0},
        {2, 4, std::pow(0.5, 5) / 90.0 * 24.0},
        {3, 4, 3.0 * std::pow(1.0 / 3.0, 5) / 80.0 * 24.0},
        {4, 6, 8.0 * std::pow(0.25, 7) / 945.0 * 720.0},
    };
    for (const Case& c : cases) {
        const Rule& rule = RULES[c.rule];
        power_k = c.p;
        const double value = rule.value(power, 0.0, 1.0, rule.n);
        EXPECT_NEAR(value - 1.0 / (c.p + 1), c.error, 1e-15) << rule.name << " on x^" << c.p;
    }
}

// From n to 2n the error falls by 2^order for a smooth f, while it stands far
// above rounding.
TEST(NewtonCotes, ObservedOrdersOnExpMinusXSquared)
{
    struct Case {
        int rule;
        double n;
        double order;
    };
    const Case cases[] = {{0, 64, 2}, {1, 64, 2}, {2, 64, 4}, {3, 48, 4}, {4, 32, 6}};
    for (const Case& c : cases) {
        const Rule& rule = RULES[c.rule];
        const double coarse = GAUSSIAN_INTEGRAL - rule.value(gaussian, 0.0, 1.0, c.n);
        const double fine = GAUSSIAN_INTEGRAL - rule.value(gaussian, 0.0, 1.0, 2.0 * c.n);
        EXPECT_NEAR(std::log2(coarse / fine), c.order, 0.05) << rule.name << " from n = " << c.n;
    }
}

// With the same panels the mid-point error is about minus half the
// trapezoid's: their leading terms are -h^2/24 and h^2/12 times the same sum.
TEST(NewtonCotes, MidPointErrorIsAboutMinusHalfTheTrapezoids)
{
    for (const double n : {8.0, 64.0}) {
        const double midpoint_error = GAUSSIAN_INTEGRAL - quadrature::panel_midpoint_rule(gaussian, 0.0, 1.0, n);
        const double trapezoid_error = GAUSSIAN_INTEGRAL - quadrature::newton_cotes_rule(gaussian, 1, 0.0, 1.0, n);
        EXPECT_NEAR(midpoint_error / trapezoid_error, -0.5, 1e-3) << "n = " << n;
    }
}

// The page's trapezoid at odd n is the program's stepped rule, the same sum.
TEST(NewtonCotes, TrapezoidAtOddNAgreesWithTheProgramsRule)
{
    for (const double n : {1.0, 3.0, 7.0}) {
        EXPECT_NEAR(quadrature::trapezoidal_rule(gaussian, 0.0, 1.0, n),
                    quadrature::newton_cotes_rule(gaussian, 1, 0.0, 1.0, n), 1e-15)
            << "n = " << n;
    }
}

// At odd n the mixed scheme is Simpson on [a, x_(n-3)] plus 3/8 on the
// last three sub-intervals; at even n it is Simpson's rule alone.
TEST(MixedSimpson, IsSimpsonOnThePairsAndThreeEighthsOnTheLastThree)
{
    for (const double n : {3.0, 5.0, 9.0}) {
        const double joint = (n - 3.0) / n;
        const double first = n > 3.0 ? quadrature::newton_cotes_rule(gaussian, 2, 0.0, joint, n - 3.0) : 0.0;
        const double last = quadrature::newton_cotes_rule(gaussian, 3, joint, 1.0, 3.0);
        EXPECT_NEAR(quadrature::mixed_simpson_rule(gaussian, 0.0, 1.0, n), first + last, 1e-15) << "n = " << n;
    }
    EXPECT_NEAR(quadrature::mixed_simpson_rule(gaussian, 0.0, 1.0, 8.0),
                quadrature::newton_cotes_rule(gaussian, 2, 0.0, 1.0, 8.0), 1e-15);
}

TEST(NewtonCotes, TakesTheNItsPanelsDivide)
{
    struct Case {
        int degree;
        double n;
        bool allowed;
    };
    const Case cases[] = {{1, 1, true},  {1, 7, true}, {2, 7, false}, {2, 8, true},  {3, 6, true},
                          {3, 8, false}, {4, 8, true}, {4, 6, false}, {1, 0, false}, {5, 5, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(quadrature::newton_cotes_allows(c.degree, 0.0, 1.0, c.n), c.allowed)
            << "degree " << c.degree << ", n = " << c.n;
    }
    EXPECT_FALSE(quadrature::mixed_simpson_allows(0.0, 1.0, 1.0)) << "the mixed scheme needs two sub-intervals";
    EXPECT_FALSE(quadrature::newton_cotes_allows(1, 1.0, 0.0, 2.0)) << "reversed ends";
}

}  // namespace
