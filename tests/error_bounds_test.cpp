// The proven a-priori error bounds against the true error of the rules at
// exact nodes (closed form minus rule, both in balls), and max|f^(k)| from
// Taylor arithmetic against maxima worked out by hand.

#include "expression/ball_literals.hpp"
#include "expression/evaluate.hpp"
#include "expression/parse.hpp"
#include "expression/series_literals.hpp"
#include "quadrature/exact_node_rules.hpp"
#include "reference/error_bounds.hpp"
#include "reference/monotone_pieces.hpp"
#include "web/problem/number_text.hpp"

#include "typed_constant.hpp"

#include <gtest/gtest.h>

#include <acb_hypgeom.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

namespace {

using quadrature::Ball;
using quadrature::DerivativeBound;
using quadrature::Rule;
using quadrature::Series;

constexpr double INFINITE = std::numeric_limits<double>::infinity();

struct Problem {
    expression::Program f;
    expression::Literals<Ball> balls;
    expression::Literals<Series> series;
    Ball a;
    Ball b;
};

Problem& problem()
{
    static Problem shared;  // large: kept off the stack
    return shared;
}

void set_up(const char* f, const char* a, const char* b)
{
    expression::ParseError error;
    EXPECT_TRUE(expression::parse_function(f, problem().f, error)) << f;
    expression::bind_literals(problem().f, problem().balls);
    expression::bind_literals(problem().f, problem().series);
    problem().a = typed_constant(a);
    problem().b = typed_constant(b);
}

DerivativeBound derivative_bound(int order)
{
    auto f = [](const Series& x) { return expression::evaluate(problem().f, problem().series, x); };
    return quadrature::derivative_bound(f, problem().a, problem().b, order);
}

// The rule at n in balls, with every node at a + i h exactly.
Ball rule_at_exact_nodes(Rule rule, std::int64_t n)
{
    const Ball h = (problem().b - problem().a) / Ball(n);
    auto node = [&](std::int64_t i) {
        return expression::evaluate(problem().f, problem().balls, problem().a + Ball(i) * h);
    };
    switch (rule) {
    case Rule::midpoint:
        return quadrature::exact_midpoint_rule(node, h, n);
    case Rule::trapezoidal:
        return quadrature::exact_trapezoidal_rule(node, h, n);
    case Rule::simpson:
        return quadrature::exact_simpson_rule(node, h, n);
    }
    return Ball();
}

Ball pi()
{
    Ball value;
    acb_const_pi(value.get(), quadrature::ball_precision());
    return value;
}

const char* name_of(Rule rule)
{
    return rule == Rule::midpoint ? "mid-point" : rule == Rule::trapezoidal ? "trapezoid" : "Simpson";
}

// Whether the bound is not below |error|: whether some point of the
// error's ball, whose radius is far below any bound here, is within it. (The
// error of Simpson's rule on a cubic is 0, but at h = 0.3 only within a radius.)
bool holds(const Ball& error, double bound)
{
    arf_t smallest;
    arf_init(smallest);
    arb_get_abs_lbound_arf(smallest, error.real(), quadrature::ball_precision());
    const bool below = arf_cmp_d(smallest, bound) <= 0;
    arf_clear(smallest);
    return below;
}

TEST(ErrorBounds, TheBoundIsNeverBelowTheTrueError)
{
    const struct {
        const char* f;
        const char* a;
        const char* b;
        std::function<Ball()> integral;
    } cases[] = {
        {"0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", "0", "0.8", [] { return Ball(3076) / Ball(1875); }},
        {"exp(-x^2)", "-1", "1",
         [] {
             Ball erf;
             acb_hypgeom_erf(erf.get(), Ball(1).get(), quadrature::ball_precision());
             return sqrt(pi()) * erf;
         }},
        {"1/(1+25*x^2)", "-1", "1", [] { return Ball(2) * atan(Ball(5)) / Ball(5); }},
        {"sin(x)", "0", "pi", [] { return Ball(2); }},
        {"x^4", "0", "1", [] { return Ball(1) / Ball(5); }},
        {"x^3", "-1", "2", [] { return Ball(15) / Ball(4); }},  // Simpson is exact: bound 0, error 0
        {"exp(x)", "0", "1", [] { return exp(Ball(1)) - Ball(1); }},
        {"1/x", "1", "e", [] { return Ball(1); }},
        {"sqrt(x)", "1", "4", [] { return Ball(14) / Ball(3); }},
        {"x^2.5", "0", "1", [] { return Ball(2) / Ball(7); }},
        {"sqrt(x)", "0", "1", [] { return Ball(2) / Ball(3); }},  // infinite bounds
        {"tanh(x)+log10(x)", "0.5", "2",
         [] {
             const Ball ln10 = log(Ball(10));
             return log(cosh(Ball(2)) / cosh(Ball(0.5))) +
                    (Ball(2) * log(Ball(2)) - Ball(2) - Ball(0.5) * log(Ball(0.5)) + Ball(0.5)) / ln10;
         }},
    };
    for (const auto& c : cases) {
        set_up(c.f, c.a, c.b);
        const Ball integral = c.integral();
        for (const Rule rule : {Rule::midpoint, Rule::trapezoidal, Rule::simpson}) {
            const DerivativeBound derivative = derivative_bound(quadrature::bound_order(rule));
            for (const std::int64_t n : {2, 4, 10, 64, 8192}) {
                const double bound = quadrature::composite_error_bound(rule, derivative, problem().a, problem().b, n);
                const Ball error = rule_at_exact_nodes(rule, n) - integral;
                EXPECT_TRUE(holds(error, bound)) << name_of(rule) << " at n = " << n << " for " << c.f << " on [" << c.a
                                                 << ", " << c.b << "]: bound " << bound;
            }
        }
    }
}

TEST(ErrorBounds, DerivativeBoundProvesTheMaximumToItsDigitsAndWhereItIsReached)
{
    const double nowhere = -1.0;  // f^(k) is 0 throughout: any point is its maximum
    const struct {
        const char* f;
        const char* a;
        const char* b;
        int order;
        double maximum;  // by hand
        double at;
        bool inside;  // whether at is inside (a, b) rather than an end
    } cases[] = {
        {"x^4", "0", "1", 2, 12.0, 1.0, false},  // 12x^2 at 1
        {"x^4", "0", "1", 4, 24.0, nowhere, false},
        // f'' = -400 + 4050x - 10800x^2 + 8000x^3 is largest in size at 0,
        // where f'''' = -21600 + 48000x is too.
        {"0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", "0", "0.8", 2, 400.0, 0.0, false},
        {"0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", "0", "0.8", 4, 21600.0, 0.0, false},
        {"exp(-x^2)", "-1", "1", 2, 2.0, 0.0, true},      // (4x^2 - 2) e^(-x^2) at 0
        {"exp(-x^2)", "-1", "1", 4, 12.0, 0.0, true},     // (16x^4 - 48x^2 + 12) e^(-x^2) at 0
        {"1/(1+25*x^2)", "-1", "1", 2, 50.0, 0.0, true},  // 1 - 25x^2 + 625x^4 - ... at 0
        {"1/(1+25*x^2)", "-1", "1", 4, 15000.0, 0.0, true},
        {"sin(x)", "0", "pi", 2, 1.0, 1.5707963267948966, true},  // inside, at pi/2
        {"sin(x)", "0", "pi", 4, 1.0, 1.5707963267948966, true},
        {"sqrt(x)", "1", "4", 2, 0.25, 1.0, false},    // x^-1.5 / 4 at 1
        {"sqrt(x)", "1", "4", 4, 0.9375, 1.0, false},  // 15/16 x^-3.5 at 1
        {"x^3", "-1", "2", 4, 0.0, nowhere, false},
        {"x^2.5", "0", "1", 2, 3.75, 1.0, false},  // 3.75 x^0.5 at 1: bounded where x^2.5 meets 0
    };
    const auto three_digits = [](double x) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2e", x);
        return std::string(text);
    };
    for (const auto& c : cases) {
        set_up(c.f, c.a, c.b);
        const DerivativeBound derivative = derivative_bound(c.order);
        const std::string name =
            std::string("f^(") + std::to_string(c.order) + ") of " + c.f + " on [" + c.a + ", " + c.b + "]";
        EXPECT_GE(derivative.bound, c.maximum) << name;
        EXPECT_LE(derivative.sampled, c.maximum) << name;
        EXPECT_TRUE(derivative.within_factor) << name;
        EXPECT_TRUE(derivative.attained) << name;
        EXPECT_EQ(derivative.at_end, !c.inside) << name;
        EXPECT_EQ(three_digits(derivative.bound), three_digits(c.maximum)) << name;
        EXPECT_EQ(three_digits(derivative.sampled), three_digits(c.maximum)) << name;
        if (c.at >= 0.0) {
            // Within a few hundredths of an interior maximum: |sin x| is
            // within 5e-4 of 1 over 0.03 either side of pi/2.
            EXPECT_NEAR(derivative.at, c.at, 0.04) << name;
        }
    }
}

// f'' at x = 1/2 from f's series, for each function the evaluator knows,
// against its second derivative worked out by hand.
TEST(ErrorBounds, SeriesCarryEachFunctionsSecondDerivative)
{
    const Ball x = Ball(1) / Ball(2);
    const Ball one(1);
    const Ball two(2);
    const Ball root = sqrt(one - x * x);  // sqrt(1 - x^2), for asin and acos
    const struct {
        const char* f;
        std::function<Ball()> second_derivative;
    } cases[] = {
        {"sin(x)", [&] { return -sin(x); }},
        {"cos(x)", [&] { return -cos(x); }},
        {"tan(x)", [&] { return two * tan(x) / (cos(x) * cos(x)); }},
        {"asin(x)", [&] { return x / (root * root * root); }},
        {"acos(x)", [&] { return -x / (root * root * root); }},
        {"atan(x)", [&] { return -two * x / ((one + x * x) * (one + x * x)); }},
        {"sinh(x)", [&] { return sinh(x); }},
        {"cosh(x)", [&] { return cosh(x); }},
        {"tanh(x)", [&] { return -two * tanh(x) / (cosh(x) * cosh(x)); }},
        {"exp(3*x)", [&] { return Ball(9) * exp(Ball(3) * x); }},
        {"log(x)", [&] { return -one / (x * x); }},
        {"log10(x)", [&] { return -one / (x * x * log(Ball(10))); }},
        {"sqrt(x)", [&] { return -one / (Ball(4) * x * sqrt(x)); }},
        {"cbrt(x)", [&] { return Ball(-2) / (Ball(9) * x * x * cbrt(one / x)); }},
        {"cbrt(-x)", [&] { return Ball(2) / (Ball(9) * x * x * cbrt(one / x)); }},
        {"max(x^3, x-1) + min(exp(x), 0)", [&] { return Ball(6) * x; }},
        {"if(x <= 2, x^3, 0) + if(x > 0.4, 0, 1)", [&] { return Ball(6) * x; }},
        {"abs(x-1)", [&] { return Ball(0); }},
        {"x^2.5", [&] { return Ball(3.75) * sqrt(x); }},
        {"x^-2", [&] { return Ball(6) / (x * x * x * x); }},
        {"(x-1)^3", [&] { return Ball(6) * (x - one); }},
        {"2^x", [&] { return log(two) * log(two) * pow(two, x); }},
        {"x^x", [&] { return pow(x, x) * ((log(x) + one) * (log(x) + one) + one / x); }},
        {"1/(1+x)", [&] { return two / ((one + x) * (one + x) * (one + x)); }},
        {"e^x-pi*x", [&] { return exp(x); }},
    };
    const quadrature::SeriesScope scope(3);
    for (const auto& c : cases) {
        set_up(c.f, "0", "1");
        const Series value = expression::evaluate(problem().f, problem().series, quadrature::series_variable(x.real()));
        Ball coefficient;
        quadrature::series_coefficient(acb_realref(coefficient.get()), value, 2);
        const Ball derivative = coefficient * two;
        const Ball expected = c.second_derivative();
        EXPECT_TRUE(arb_overlaps(derivative.real(), expected.real())) << c.f;
        EXPECT_LT(mag_get_d(arb_radref(derivative.real())), 1e-30) << c.f;
    }
}

// A bound is shown to 3 digits rounded up, so that what is shown still
// bounds: never below the double, however close.
TEST(ErrorBounds, BoundsAreShownRoundedUp)
{
    const struct {
        double bound;
        const char* shown;
    } cases[] = {
        {2.3449e-4, "2.35e-04"},
        {1.0, "1.00e+00"},
        {0.125, "1.25e-01"},  // exact: nothing to round
        {999.5, "1.00e+03"},  // up into the next power of ten
        {0.1, "1.01e-01"},    // the double 0.1 is 0.1000000000000000055...
        {12.0, "1.20e+01"},
        {4.9406564584124654e-324, "4.95e-324"},
        {1.7976931348623157e308, "1.80e+308"},
    };
    for (const auto& c : cases) {
        char text[32];
        web::format_upper_bound(c.bound, text, sizeof text);
        EXPECT_STREQ(text, c.shown) << c.bound;
    }
}

// Where f^(k) is unbounded, or f has a kink or a pole, no finite bound is
// claimed, and the piece left without one holds the point to blame.
TEST(ErrorBounds, InfiniteWhereTheDerivativeIsUnbounded)
{
    const struct {
        const char* f;
        const char* a;
        const char* b;
        int order;
        double trouble;
    } cases[] = {
        {"sqrt(x)", "0", "1", 2, 0.0},
        {"sqrt(x)", "0", "1", 4, 0.0},
        {"x^1.5", "0", "1", 2, 0.0},
        {"log(x)", "0", "1", 2, 0.0},
        {"abs(x-0.25)", "0", "1", 2, 0.25},
        {"1/(x-0.5)", "0", "1", 4, 0.5},
        {"sqrt(1-x)", "0", "1", 2, 1.0},
        {"x^2.5", "0", "1", 4, 0.0},
        {"max(x, 1-x)", "0", "1", 2, 0.5},
        {"cbrt(x-0.5)", "0", "1", 2, 0.5},
        {"if(x < 0.3, 1, 0)", "0", "1", 2, 0.3},
    };
    for (const auto& c : cases) {
        set_up(c.f, c.a, c.b);
        const DerivativeBound derivative = derivative_bound(c.order);
        const std::string name = std::string("f^(") + std::to_string(c.order) + ") of " + c.f;
        EXPECT_EQ(derivative.bound, INFINITE) << name;
        EXPECT_FALSE(derivative.beyond_double) << name;
        EXPECT_LE(derivative.unbounded_from, c.trouble) << name;
        EXPECT_GE(derivative.unbounded_to, c.trouble) << name;
        EXPECT_LT(derivative.unbounded_to - derivative.unbounded_from, 1e-9) << name;
        for (const Rule rule : {Rule::midpoint, Rule::trapezoidal, Rule::simpson}) {
            if (quadrature::bound_order(rule) == c.order) {
                EXPECT_EQ(quadrature::composite_error_bound(rule, derivative, problem().a, problem().b, 64), INFINITE)
                    << name;
            }
        }
    }
}

// A bounded f^(k) too large for a double is infinite too, and says so
// rather than blaming f: e^x on [0, 800] has f'' up to e^800, about 1e347.
TEST(ErrorBounds, InfiniteWhereTheBoundIsBeyondDoubles)
{
    set_up("exp(x)", "0", "800");
    const DerivativeBound derivative = derivative_bound(2);
    EXPECT_EQ(derivative.bound, INFINITE);
    EXPECT_TRUE(derivative.beyond_double);
    EXPECT_FALSE(derivative.within_factor);
}

// Monotone where f' has one sign, found by hand; not proven where f turns,
// nor where f' has no finite bound near an end (sqrt(x) at 0), though
// sqrt rises: "not proven" is all that says.
TEST(MonotonePieces, ProvenWhereTheSlopeHasOneSign)
{
    using quadrature::NON_DECREASING;
    using quadrature::NON_INCREASING;
    const struct {
        const char* f;
        const char* a;
        const char* b;
        int directions;
    } cases[] = {
        {"exp(x)", "0", "1", NON_DECREASING},
        {"1/(1+25*x^2)", "0", "1", NON_INCREASING},
        {"1/(1+25*x^2)", "-1", "1", 0},
        {"x^2", "0", "1", NON_DECREASING},  // f'(0) = 0 at the end
        {"sin(x)", "0", "pi", 0},
        {"0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", "0", "0.8", 0},
        {"0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", "0", "0.1", NON_DECREASING},  // f' = 25 - 400x + ... > 0
        {"3", "0", "1", NON_DECREASING | NON_INCREASING},
        {"sqrt(x)", "0", "1", 0},
    };
    for (const auto& c : cases) {
        set_up(c.f, c.a, c.b);
        auto f = [](const Series& x) { return expression::evaluate(problem().f, problem().series, x); };
        double from = 0.0;
        double to = 0.0;
        quadrature::cover_in_doubles(problem().a, problem().b, from, to);
        EXPECT_EQ(quadrature::monotone_directions(f, from, to, quadrature::MOST_PIECES), c.directions)
            << c.f << " on [" << c.a << ", " << c.b << "]";
    }
}

}  // namespace
