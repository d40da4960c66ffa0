// Expressions in 50-digit arithmetic: literals from their decimal text, pi
// and e to full precision, and whole powers of negative bases exact.

#include "expression/evaluate.hpp"
#include "expression/multiprecision.hpp"
#include "expression/parse.hpp"

#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <memory>

namespace {

using Real = boost::multiprecision::cpp_bin_float_50;

// A program with its constants in Real, on the heap (about 40 KB).
struct Bound {
    expression::Program program;
    expression::Literals<Real> literals;
};

std::unique_ptr<Bound> bind(const char* text)
{
    auto bound = std::make_unique<Bound>();
    expression::ParseError error{};
    EXPECT_TRUE(expression::parse_function(text, bound->program, error)) << text << ": " << error.message.data();
    expression::bind_literals(bound->program, bound->literals);
    return bound;
}

Real evaluate(const char* text, const Real& x)
{
    const auto bound = bind(text);
    return expression::evaluate(bound->program, bound->literals, x);
}

struct Case {
    const char* text;
    const char* x;
    Real expected;
    const char* tolerance = "1e-48";
};

TEST(ExpressionMultiprecision, AgreesWithClosedFormsTo48Digits)
{
    const Real& pi = boost::math::constants::pi<Real>();
    const Real& e = boost::math::constants::e<Real>();
    const Case cases[] = {
        {"0.2", "0", Real("0.2")},
        {"sin(pi/6)", "0", Real("0.5")},
        {"sqrt(2)^2", "0", Real(2)},
        {"cbrt(x)^3", "-2", Real(-2)},
        {"max(x, -x) + min(x/3, 1)", "-1", Real(1) - Real(1) / 3},
        {"if(x < 1/3, 1, x/3)", "0.5", Real(1) / 6},
        {"e^1", "0", e},
        {"ln(e)", "0", Real(1)},
        {"4*atan(1)", "0", pi},
        {"x/3", "1", Real(1) / 3},
        {"exp(-x^2)", "0.5", exp(Real("-0.25"))},
        // The program's polynomial at 0.8: 0.2 + 20 - 128 + 345.6 - 368.64 + 131.072,
        // whose terms near 400 leave 50-digit rounding at about 1e-48.
        {"0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", "0.8", Real("0.232"), "1e-46"},
    };
    for (const Case& c : cases) {
        const Real value = evaluate(c.text, Real(c.x));
        EXPECT_LT(abs(value - c.expected), Real(c.tolerance)) << c.text << " at " << c.x << " gave " << value;
    }
}

TEST(ExpressionMultiprecision, LiteralsAreTheirDecimalsNotTheirDoubles)
{
    const Real value = evaluate("0.1*x", Real(1));
    EXPECT_EQ(value, Real("0.1"));
    EXPECT_NE(value, Real(0.1)) << "the double nearest 0.1 differs from 0.1 after 17 digits";
}

TEST(ExpressionMultiprecision, WholePowersOfNegativeBasesAreExact)
{
    EXPECT_EQ(evaluate("(-2)^3", Real(0)), Real(-8));
    EXPECT_EQ(evaluate("x^3", Real(-2)), Real(-8));
    EXPECT_EQ(evaluate("(-2)^x", Real(-3)), Real("-0.125"));
    EXPECT_EQ(evaluate("x^-2", Real("-0.5")), Real(4));
    EXPECT_TRUE(isnan(evaluate("x^0.5", Real(-1)))) << "a fractional power of a negative base";
}

TEST(ExpressionMultiprecision, ConstantsBindLikeFunctions)
{
    auto bound = std::make_unique<Bound>();
    expression::ParseError error{};
    ASSERT_TRUE(expression::parse_constant("pi/2", bound->program, error)) << error.message.data();
    expression::bind_literals(bound->program, bound->literals);
    EXPECT_EQ(expression::evaluate(bound->program, bound->literals, Real(0)), boost::math::constants::half_pi<Real>());
}

}  // namespace
