// The 50-digit reference integral against integrals known in closed form,
// and the digits it claims where it converges slowly or not at all.

#include "reference/estimated_integral.hpp"

#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

using quadrature::Real50;

struct Known {
    const char* name;
    std::function<Real50(const Real50&)> f;
    double a;
    double b;
    Real50 exact;
};

const Real50 PI = boost::math::constants::pi<Real50>();

// Of the program's polynomial, from 0.
Real50 antiderivative(const Real50& x)
{
    return Real50("0.2") * x + Real50("12.5") * pow(x, 2) - Real50(200) / 3 * pow(x, 3) + Real50("168.75") * pow(x, 4) -
           180 * pow(x, 5) + Real50(400) / 6 * pow(x, 6);
}

TEST(EstimatedIntegral, AgreesWithClosedFormsToThirtyDigitsAndClaimsThem)
{
    const Known cases[] = {
        // Over [0, the double nearest pi], whose integral is 1 - cos of it.
        {"sin x", [](const Real50& x) -> Real50 { return sin(x); }, 0.0, std::numbers::pi,
         1 - cos(Real50(std::numbers::pi))},
        {"exp(-x^2)", [](const Real50& x) -> Real50 { return exp(-x * x); }, 0.0, 1.0,
         Real50("0.746824132812427025399467436131853")},
        {"4/(1+x^2)", [](const Real50& x) -> Real50 { return 4 / (1 + x * x); }, 0.0, 1.0, PI},
        {"1/x", [](const Real50& x) -> Real50 { return 1 / x; }, 1.0, 2.0, log(Real50(2))},
        {"sqrt x", [](const Real50& x) -> Real50 { return sqrt(x); }, 0.0, 1.0, Real50(2) / 3},
        // Over [0, the double nearest 0.8], about 1e-17 above 3076/1875.
        {"the program's polynomial",
         [](const Real50& x) -> Real50 {
             return Real50("0.2") + 25 * x - 200 * pow(x, 2) + 675 * pow(x, 3) - 900 * pow(x, 4) + 400 * pow(x, 5);
         },
         0.0, 0.8, antiderivative(Real50(0.8))},
    };
    for (const Known& c : cases) {
        const quadrature::EstimatedIntegral reference = quadrature::estimated_integral(c.f, c.a, c.b);
        EXPECT_FALSE(reference.non_finite.found) << c.name;
        EXPECT_GE(reference.trusted_digits, 30) << c.name;
        EXPECT_LT(abs(reference.value - c.exact), Real50("1e-31") * abs(c.exact)) << c.name;
    }
}

// Where either method converges slowly, as at a kink, the claim shrinks to
// the digits both give, and what is claimed still holds.
TEST(EstimatedIntegral, ClaimsOnlyTheDigitsItSupportsWhereTanhSinhIsSlow)
{
    const Real50 third = Real50(1) / 3;
    const Known kink{"|x - 1/3|", [](const Real50& x) -> Real50 { return abs(x - Real50(1) / 3); }, 0.0, 1.0,
                     Real50(5) / 18};
    const Known root_kink{"sqrt|x - 1/3|", [](const Real50& x) -> Real50 { return sqrt(abs(x - Real50(1) / 3)); }, 0.0,
                          1.0, Real50(2) / 3 * (pow(third, Real50("1.5")) + pow(2 * third, Real50("1.5")))};
    for (const Known& c : {kink, root_kink}) {
        const quadrature::EstimatedIntegral reference = quadrature::estimated_integral(c.f, c.a, c.b);
        EXPECT_GT(reference.trusted_digits, 2) << c.name;
        EXPECT_LT(reference.trusted_digits, 30) << c.name;
        EXPECT_LT(abs(reference.value - c.exact), pow(Real50(10), -reference.trusted_digits) * c.exact) << c.name;
    }

    // Neither method resolves 16,000 periods with the points it has: tanh-sinh
    // would claim one wrong digit alone.
    const quadrature::EstimatedIntegral unresolved =
        quadrature::estimated_integral([](const Real50& x) -> Real50 { return sin(1000 * x); }, 0.0, 100.0);
    EXPECT_EQ(unresolved.trusted_digits, 0);

    // No integral exists, at either end: tanh-sinh alone would return a
    // large number with a small error estimate.
    for (const double end : {0.0, 1.0}) {
        const quadrature::EstimatedIntegral divergent =
            quadrature::estimated_integral([end](const Real50& x) -> Real50 { return 1 / abs(x - end); }, 0.0, 1.0);
        EXPECT_TRUE(divergent.grows_too_fast) << "1/|x - " << end << "|";
        EXPECT_EQ(divergent.trusted_digits, 0) << "1/|x - " << end << "|";
    }
    // x^-0.9 grows towards 0 too, but its integral exists.
    const quadrature::EstimatedIntegral steep =
        quadrature::estimated_integral([](const Real50& x) -> Real50 { return pow(x, Real50("-0.9")); }, 0.0, 1.0);
    EXPECT_FALSE(steep.grows_too_fast);
    EXPECT_LT(abs(steep.value - 10), Real50("1e-30"));
}

// An integral of 0 has the digits of 0, though the sums cancel only to the
// digits carried.
TEST(EstimatedIntegral, IntegralOfZeroIsZeroWithAllItsDigits)
{
    const Known zeros[] = {
        {"sin x on [-1, 1]", [](const Real50& x) -> Real50 { return sin(x); }, -1.0, 1.0, 0},
        {"x on [-1, 1]", [](const Real50& x) -> Real50 { return x; }, -1.0, 1.0, 0},
        {"x - 0.5 on [0, 1]", [](const Real50& x) -> Real50 { return x - Real50("0.5"); }, 0.0, 1.0, 0},
    };
    for (const Known& c : zeros) {
        const quadrature::EstimatedIntegral reference = quadrature::estimated_integral(c.f, c.a, c.b);
        EXPECT_EQ(reference.value, 0) << c.name;
        EXPECT_EQ(reference.trusted_digits, quadrature::REFERENCE_DIGITS) << c.name;
    }
}

TEST(EstimatedIntegral, NonFiniteValueIsKeptAndNoDigitIsClaimed)
{
    const quadrature::EstimatedIntegral reference =
        quadrature::estimated_integral([](const Real50& x) -> Real50 { return sqrt(x); }, -1.0, 1.0);
    EXPECT_TRUE(reference.non_finite.found);
    EXPECT_LT(reference.non_finite.x, 0);
    EXPECT_EQ(reference.trusted_digits, 0);
}

}  // namespace
