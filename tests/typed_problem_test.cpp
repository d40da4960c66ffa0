// The typed problem behind the browser edition, natively: what it reads and
// refuses, and what it computes for typed f's that the page shows, against
// closed forms.

#include "web/problem/number_text.hpp"
#include "web/problem/typed_problem.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

using web::Field;

// A problem is large (the split's table of balls): one per test, on the heap.
std::unique_ptr<web::TypedProblem> problem_of(std::string_view f, std::string_view a, std::string_view b)
{
    auto problem = std::make_unique<web::TypedProblem>();
    const web::Refusal refusal = web::set_problem(*problem, f, a, b);
    EXPECT_EQ(refusal.field, Field::none) << refusal.why.text;
    return problem;
}

bool starts_with(const char* text, const char* start)
{
    return std::strncmp(text, start, std::strlen(start)) == 0;
}

TEST(TypedProblem, RefusesEachFieldWithItsReasonAndKeepsTheProblemItHad)
{
    struct Case {
        std::string f, a, b;
        Field field;
        const char* why;  // how the reason starts
    };
    const Case cases[] = {
        {"x^", "0", "1", Field::f, "Column 3: "},
        {std::string("x\0+1", 4), "0", "1", Field::f, "Column 2: "},
        {"x", "x", "1", Field::a, "Column 1: "},
        {"x", "1/0", "1", Field::a, "from is +\xE2\x88\x9E, not a finite number."},
        {"x", "0", "-log(0)", Field::b, "to is +\xE2\x88\x9E, not a finite number."},
        {"x", "1", "1", Field::b, "from and to are the same number: the integral over an interval of no width is 0"},
        {"x", " pi", "pi ", Field::b, "from and to are the same number"},
        {"x", "2/2", "1", Field::b, "from and to are the same number"},
        // Ends that no ball tells apart, in order or not: too close for doubles.
        {"x", "pi", "4*atan(1)", Field::b, "The interval is too narrow for doubles of its size"},
        {"x", "1", "1+1e-100", Field::b, "The interval is too narrow for doubles of its size"},
        {"x", "0.1*3", "0.3", Field::b, "The interval is too narrow for doubles of its size"},
        {"x", "-1e308", "1e308", Field::b, "The interval is too long for doubles"},
        {"x", "1", "1+1e-15", Field::b,
         "The interval is too narrow for doubles of its size: the rules step from node to node by h"},
        // An infinite end whose other end the reader refuses, or which
        // reverses the interval.
        {"x", "y", "inf", Field::a, "Column 1: unknown name 'y'"},
        {"x", "inf", "0", Field::b, "to is less than from"},
        {"x", "-inf", "-INF", Field::b, "to is less than from"},
    };
    auto problem = problem_of("x^2", "0", "2");
    for (const Case& c : cases) {
        const web::Refusal refusal = web::set_problem(*problem, c.f, c.a, c.b);
        EXPECT_EQ(refusal.field, c.field) << c.f << " on [" << c.a << ", " << c.b << "]";
        EXPECT_TRUE(starts_with(refusal.why.text, c.why)) << refusal.why.text;
        EXPECT_EQ(web::f_at(*problem, 3.0), 9.0);
        EXPECT_EQ(problem->upper, 2.0);
    }
}

// An interval with an end at infinity, or with its ends reversed, is
// refused, with the same integral over an interval the rules take offered
// instead: the student's f after the change of variable that maps it
// there, or -f over the ends in order. Each offered integral is the typed
// one's closed form: 1, pi/2, 1/e, sqrt(pi) and 1 - e.
TEST(TypedProblem, OffersTheSameIntegralWhereTheIntervalIsInfiniteOrReversed)
{
    const struct {
        const char *f, *a, *b;
        Field field;
        const char *why, *instead, *instead_a, *instead_b;
        double integral;
    } cases[] = {
        {"exp(-x)", "0", "inf", Field::b, "The rules need a finite interval", "(exp(-(x/(1-x))))/(1-x)^2", "0", "1",
         1.0},
        {"1/(1+x^2)", " 0 ", "+Infinity", Field::b, "The rules need a finite interval", "(1/(1+(x/(1-x))^2))/(1-x)^2",
         "0", "1", std::acos(-1.0) / 2},
        {"exp(x)", "-\xE2\x88\x9E", "-1", Field::a, "The rules need a finite interval", "(exp(((-1)-x/(1-x))))/(1-x)^2",
         "0", "1", std::exp(-1.0)},
        {"exp(-x^2)", "-inf", "inf", Field::b, "The rules need a finite interval",
         "(exp(-(x/(1-x^2))^2))*(1+x^2)/(1-x^2)^2", "-1", "1", std::sqrt(std::acos(-1.0))},
        {"exp(x)", " 1", "0 ", Field::b, "to is less than from", "-(exp(x))", "0", "1", 1.0 - std::exp(1.0)},
    };
    for (const auto& c : cases) {
        auto problem = problem_of("x", "0", "1");
        const web::Refusal refusal = web::set_problem(*problem, c.f, c.a, c.b);
        EXPECT_EQ(refusal.field, c.field) << c.f;
        EXPECT_TRUE(starts_with(refusal.why.text, c.why)) << refusal.why.text;
        ASSERT_TRUE(refusal.instead.given) << c.f;
        EXPECT_STREQ(refusal.instead.f.data(), c.instead);
        EXPECT_STREQ(refusal.instead.a.data(), c.instead_a);
        EXPECT_STREQ(refusal.instead.b.data(), c.instead_b);
        auto mapped = problem_of(refusal.instead.f.data(), refusal.instead.a.data(), refusal.instead.b.data());
        ASSERT_TRUE(web::reference_settled(*mapped)) << c.instead;
        EXPECT_NEAR(web::reference(*mapped).nearest, c.integral, 1e-15 * std::fabs(c.integral)) << c.instead;
    }
}

// x^2 over [0, 1]: 1/3, proven; the trapezoid at n = 2 is 3/8 exactly; its
// error is all truncation, which the bound (b - a) h^2 / 12 max|f''| = 1/24
// holds; Simpson's rule is exact for it.
TEST(TypedProblem, ProvesAPolynomialsIntegralAndTakesEachRulesErrorApart)
{
    auto problem = problem_of("x^2", "0", "1");
    ASSERT_TRUE(web::reference_settled(*problem));
    const quadrature::ReferenceIntegral& integral = web::reference(*problem);
    EXPECT_EQ(integral.kind, quadrature::ReferenceKind::proven);
    const web::ReferenceText shown = web::reference_text(integral);
    EXPECT_TRUE(starts_with(shown.digits, "0.33333333333333333333")) << shown.digits;
    EXPECT_EQ(integral.nearest, 1.0 / 3.0);
    EXPECT_TRUE(web::ends_exact(*problem));

    double value = 0.0;
    web::Words why;
    ASSERT_TRUE(web::rule_value(*problem, 2, 2, value, why));
    EXPECT_EQ(value, 0.375);

    const std::array<web::RuleSplit, 3>& split = web::split_errors(*problem);
    for (const web::RuleSplit& rule : split) {
        EXPECT_EQ(rule.rows, console::SWEEP_ROWS);
        EXPECT_FALSE(rule.failed);
    }
    EXPECT_EQ(split[1].truncation[0], 1.0 / 24.0);
    EXPECT_EQ(split[1].rounding[0], 0.0);
    EXPECT_EQ(split[2].truncation[0], 0.0);  // the ball holds 0: Simpson is exact for x^2

    const web::RuleBound bound = web::error_bound(*problem, 2, 2);
    EXPECT_GE(bound.bound, 1.0 / 24.0);
    EXPECT_LE(bound.bound, 1.1 / 24.0);
    EXPECT_GE(bound.derivative->bound, 2.0);

    const quadrature::MonotonePanels monotone = web::monotone(*problem, 4);
    EXPECT_EQ(monotone.whole, quadrature::NON_DECREASING);
    EXPECT_EQ(monotone.proven, 4);
}

// An end typed as 0.1 is a ball that holds 1/10, not the double near it:
// the integral of 1 over [0.1, 1] is 0.9 to every digit shown.
TEST(TypedProblem, TakesTheEndsAsTypedNotAsTheirDoubles)
{
    auto problem = problem_of("1", "0.1", "1");
    EXPECT_FALSE(web::ends_exact(*problem));
    EXPECT_EQ(problem->lower, 0.1);
    const quadrature::ReferenceIntegral& integral = web::reference(*problem);
    EXPECT_EQ(integral.kind, quadrature::ReferenceKind::proven);
    EXPECT_TRUE(starts_with(web::reference_text(integral).digits, "0.9000000000"));
}

// 1/sqrt(x) over [0, 1] has the integral 2, though f is infinite at 0:
// the mid-point rule never takes f there; the trapezoid, the left sum and
// the error bounds say where they fail.
TEST(TypedProblem, SaysWhereARuleMeetsASingularEnd)
{
    auto problem = problem_of("1/sqrt(x)", "0", "1");
    ASSERT_TRUE(web::reference_settled(*problem));
    EXPECT_TRUE(starts_with(web::reference_text(web::reference(*problem)).digits, "2"));
    EXPECT_NEAR(web::reference(*problem).nearest, 2.0, 1e-12);

    double value = 0.0;
    web::Words why;
    EXPECT_TRUE(web::rule_value(*problem, 1, 8192, value, why));
    EXPECT_NEAR(value, 2.0, 0.05);
    EXPECT_FALSE(web::rule_value(*problem, 2, 2, value, why));
    EXPECT_STREQ(why.text, "f is +\xE2\x88\x9E at x = 0, where the trapezoidal rule needs it.");
    EXPECT_FALSE(web::riemann_value(*problem, 1, 4, value, why));
    EXPECT_STREQ(why.text, "f is +\xE2\x88\x9E at x = 0, where the left sum needs it.");
    EXPECT_TRUE(web::riemann_value(*problem, 2, 4, value, why));

    const std::array<web::RuleSplit, 3>& split = web::split_errors(*problem);
    EXPECT_FALSE(split[0].failed);
    EXPECT_TRUE(split[1].failed);
    EXPECT_EQ(split[1].rows, 0);

    const web::RuleBound bound = web::error_bound(*problem, 1, 2);
    EXPECT_TRUE(std::isinf(bound.bound));
    EXPECT_STREQ(bound.why.text, "No finite bound of f'' can be proven near x = 0.");
}

// sin(x)/x over [-1, 1] is 0/0 at the node 0: each rule takes f's limit
// there, 1, and says so, so that the trapezoid at n = 2 is 1 + sin 1, its
// files are written and its errors taken apart.
TEST(TypedProblem, TakesTheLimitWhereARuleMeetsZeroOverZero)
{
    auto problem = problem_of("sin(x)/x", "-1", "1");
    ASSERT_TRUE(web::reference_settled(*problem));
    EXPECT_EQ(web::reference(*problem).kind, quadrature::ReferenceKind::proven);
    double value = 0.0;
    web::Words why;
    ASSERT_TRUE(web::rule_value(*problem, 2, 2, value, why)) << why.text;
    EXPECT_NEAR(value, 1.0 + std::sin(1.0), 4e-16);
    web::Words taken;
    ASSERT_TRUE(web::limits_taken(*problem, taken));
    EXPECT_STREQ(taken.text, "At x = 0, f is 0/0 in doubles: its limit there, 1, is taken as its value.");
    EXPECT_TRUE(web::write_method_file(*problem, 3).written);
    const std::array<web::RuleSplit, 3>& split = web::split_errors(*problem);
    for (const web::RuleSplit& rule : split) {
        EXPECT_FALSE(rule.failed) << rule.why.text;
    }

    // No limit is taken where there is none, where f has no derivative to
    // cancel with at the point (a series there alone would show zeros), or
    // where the limit's ball does not settle its double.
    for (const auto& [f, a] : {std::pair{"sin(x)/x^2", "-1"}, std::pair{"sqrt(x^3)/x^2", "0"},
                               std::pair{"sqrt(x^2)/x", "-1"}, std::pair{"1e200*(sin(x)-x*(1-1e-100))/x", "-1"}}) {
        auto none = problem_of(f, a, "1");
        EXPECT_FALSE(web::rule_value(*none, 2, 2, value, why)) << f << ": " << value;
        EXPECT_STREQ(why.text, "f is not a number at x = 0, where the trapezoidal rule needs it.") << f;
        EXPECT_FALSE(web::limits_taken(*none, taken)) << f;
    }
}

// After the change of variable offered for [0, inf), f is NaN at t = 1,
// where no Taylor series cancels: the rules take f's value as t nears 1,
// estimated from f at distances from it, and say so. So the trapezoid at
// n = 2 on e^(-t/(1-t))/(1-t)^2 is 0.5 (1/2 + 4/e + 0) = 1/4 + 2/e. For
// sin x, whose mapped f has no limit there, the rule is still refused.
TEST(TypedProblem, TakesTheValueAsXNearsAnEndWhereTheMappedFIsNotANumber)
{
    auto mapped = [](const char* f) {
        auto problem = std::make_unique<web::TypedProblem>();
        const web::Refusal refusal = web::set_problem(*problem, f, "0", "inf");
        EXPECT_TRUE(refusal.instead.given) << f;
        const web::Refusal accepted =
            web::set_problem(*problem, refusal.instead.f.data(), refusal.instead.a.data(), refusal.instead.b.data());
        EXPECT_EQ(accepted.field, Field::none) << accepted.why.text;
        return problem;
    };
    auto decaying = mapped("exp(-x)");
    double value = 0.0;
    web::Words why;
    ASSERT_TRUE(web::rule_value(*decaying, 2, 2, value, why)) << why.text;
    EXPECT_NEAR(value, 0.25 + 2.0 / std::exp(1.0), 4e-16);
    web::Words taken;
    ASSERT_TRUE(web::limits_taken(*decaying, taken));
    EXPECT_STREQ(taken.text,
                 "At x = 1, f is not a number in doubles: its value as x nears that end, 0, the same at "
                 "2^-200, 2^-400 and 2^-800 of the interval from it, is taken as its value (estimated, not "
                 "proven).");
    // An estimate proves nothing: the rules that take it have no split,
    // where a ball not finite would have read as a truncation error of 0.
    const std::array<web::RuleSplit, 3>& split = web::split_errors(*decaying);
    EXPECT_FALSE(split[0].failed) << split[0].why.text;
    for (const web::RuleSplit* parts : {&split[1], &split[2]}) {
        EXPECT_TRUE(parts->failed);
        EXPECT_EQ(parts->rows, 0);
    }
    EXPECT_STREQ(split[1].why.text,
                 "f's value at x = 1, where the trapezoidal rule needs it, is not proven in high "
                 "precision, so its error cannot be taken apart.");

    auto oscillating = mapped("sin(x)");
    EXPECT_FALSE(web::rule_value(*oscillating, 2, 2, value, why));
    EXPECT_STREQ(why.text, "f is not a number at x = 1, where the trapezoidal rule needs it.");
}

// Where the integral is missing or unsettled, no error is measured, and the
// reason says which; an integral of 0 is settled all the same.
TEST(TypedProblem, SaysWhyNoErrorCanBeMeasuredAndMeasuresAgainstAnIntegralOfZero)
{
    struct Case {
        const char* f;
        const char* a;
        const char* b;
        const char* why;
    };
    const Case cases[] = {
        {"sqrt(x-2)", "0", "1", "f is not a real number everywhere on the interval, so it has no real integral there."},
        {"1/(x-0.5)^2", "0", "1", "f is +\u221e at x = 0.5, where the reference integral needs it."},
        {"1/x^2", "0", "1",
         "Near an end of the interval, f grows as fast as 1/x or faster, as far as 50 digits can tell: its integral "
         "may not exist."},
    };
    for (const Case& c : cases) {
        auto problem = problem_of(c.f, c.a, c.b);
        EXPECT_FALSE(web::reference_settled(*problem)) << c.f;
        web::Words why;
        web::no_reference(*problem, why);
        EXPECT_STREQ(why.text, c.why) << c.f;
    }

    auto odd = problem_of("sin(x)", "-1", "1");
    ASSERT_TRUE(web::reference_settled(*odd));
    EXPECT_STREQ(web::reference_text(web::reference(*odd)).digits, "0");
    EXPECT_EQ(web::reference(*odd).nearest, 0.0);
}

// The two-point Gauss-Legendre rule is exact for cubics: x^3 over [0, 2] is 4.
TEST(TypedProblem, OffersGaussLegendreRulesAndIsExactWhereTheyAre)
{
    EXPECT_FALSE(web::gauss_legendre_offered(0, 1));
    EXPECT_FALSE(web::gauss_legendre_offered(6, 1));
    EXPECT_FALSE(web::gauss_legendre_offered(2, 0.5));
    EXPECT_FALSE(web::gauss_legendre_offered(2, 8193));
    EXPECT_TRUE(web::gauss_legendre_offered(2, 8192));

    auto problem = problem_of("x^3", "0", "2");
    const quadrature::GaussLegendreNodes* rule = web::gauss_rule(*problem, 2);
    ASSERT_NE(rule, nullptr);
    double value = 0.0;
    web::Words why;
    ASSERT_TRUE(web::gauss_legendre_value(*problem, *rule, 1, value, why));
    EXPECT_NEAR(value, 4.0, 4e-15);
}

// Where f^(p) is a constant, each rule's error term is its error exactly:
// on x^p over [0, 2] the proven bound meets the true error, for every rule
// of the explorer's, at an n it takes.
TEST(TypedProblem, EachRulesBoundIsItsErrorWhereTheDerivativeIsConstant)
{
    struct Case {
        int rule;
        double n;
        int p;
    };
    const Case cases[] = {
        {web::PROGRAM_MIDPOINT_RULE, 4, 2},
        {web::TRAPEZOID_RULE, 3, 2},
        {web::SIMPSON_RULE, 2, 4},
        {web::MIDPOINT_RULE, 3, 2},
        {web::THREE_EIGHTHS_RULE, 3, 4},
        {web::BOOLE_RULE, 4, 6},
        {web::MIXED_SIMPSON_RULE, 5, 4},
        {web::GAUSS_LEGENDRE_RULES + 1, 2, 2},
        {web::GAUSS_LEGENDRE_RULES + 2, 2, 4},
        {web::GAUSS_LEGENDRE_RULES + 3, 1, 6},
        {web::GAUSS_LEGENDRE_RULES + 4, 1, 8},
        {web::GAUSS_LEGENDRE_RULES + 5, 1, 10},
    };
    for (const Case& c : cases) {
        auto problem = problem_of("x^" + std::to_string(c.p), "0", "2");
        ASSERT_TRUE(web::sample_usable(c.rule, c.n)) << c.rule;
        const int points = web::gauss_points(c.rule);
        const quadrature::GaussLegendreNodes* gauss = points > 0 ? web::gauss_rule(*problem, points) : nullptr;
        double value = 0.0;
        web::Words why;
        ASSERT_TRUE(web::rule_value(*problem, c.rule, c.n, value, why, gauss)) << why.text;
        const double error = std::fabs(value - std::ldexp(1.0, c.p + 1) / (c.p + 1));
        const web::RuleBound bound = web::error_bound(*problem, c.rule, c.n);
        EXPECT_NEAR(bound.bound / error, 1.0, 1e-6) << "rule " << c.rule << " at n = " << c.n << " on x^" << c.p;
    }
}

// The n each rule of the explorer's takes: any from 1, pairs, threes or
// fours of sub-intervals, two or more for the mixed scheme; none past the
// sweeps' last n, and no number that names no rule.
TEST(ExplorerRange, TakesTheNEachRuleAllows)
{
    struct Case {
        int rule;
        double n;
        bool usable;
    };
    const Case cases[] = {
        {web::MIDPOINT_RULE, 1, true},
        {web::TRAPEZOID_RULE, 7, true},
        {web::PROGRAM_MIDPOINT_RULE, 7, false},
        {web::SIMPSON_RULE, 7, false},
        {web::SIMPSON_RULE, 8192, true},
        {web::THREE_EIGHTHS_RULE, 8190, true},
        {web::THREE_EIGHTHS_RULE, 8, false},
        {web::BOOLE_RULE, 12, true},
        {web::BOOLE_RULE, 6, false},
        {web::MIXED_SIMPSON_RULE, 1, false},
        {web::MIXED_SIMPSON_RULE, 7, true},
        {web::GAUSS_LEGENDRE_RULES + 5, 1, true},
        {web::GAUSS_LEGENDRE_RULES + 6, 1, false},
        {web::GAUSS_LEGENDRE_RULES, 1, false},
        {4, 2, false},
        {web::TRAPEZOID_RULE, 8193, false},
        {web::MIDPOINT_RULE, 2.5, false},
        {web::MIDPOINT_RULE, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(web::sample_usable(c.rule, c.n), c.usable) << "rule " << c.rule << " at n = " << c.n;
    }
}

}  // namespace

// A rule's leading error term is proportional to f^(p-1)(b) - f^(p-1)(a):
// where they are equal, as for 4/(1 + x^2)'s f''' at 0 and 1, the rule
// converges faster than h^p, and the page says so rather than "not smooth".
// Equal whatever f's size: 10^20 sin(x) is as smooth as sin(x).
TEST(TypedProblem, EndDerivativesShowWhereTheLeadingTermVanishes)
{
    const struct {
        const char* f;
        const char* b;
        int rule;
        double at_a;  // f^(p-1) at the ends, by hand
        double at_b;
        bool equal;
        double size;  // of f, which its balls' radii scale with
    } cases[] = {
        {"4/(1+x^2)", "1", web::SIMPSON_RULE, 0.0, 0.0, true, 1.0},      // f''' = -96x(x^2 - 1)/(1 + x^2)^4
        {"4/(1+x^2)", "1", web::TRAPEZOID_RULE, 0.0, -2.0, false, 1.0},  // f' = -8x/(1 + x^2)^2
        {"sin(x)", "2*pi", web::TRAPEZOID_RULE, 1.0, 1.0, true, 1.0},
        {"1e20*sin(x)", "2*pi", web::TRAPEZOID_RULE, 1e20, 1e20, true, 1e20},
        // f''' = 4050 - 21600x + 24000x^2
        {"0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", "0.8", web::SIMPSON_RULE, 4050.0, 2130.0, false, 1.0},
        {"1e-30*x^2", "1", web::TRAPEZOID_RULE, 0.0, 2e-30, false, 1e-30},
    };
    for (const auto& c : cases) {
        auto problem = problem_of(c.f, "0", c.b);
        const web::RuleBound bound = web::error_bound(*problem, c.rule, 4);
        for (int end = 0; end < 2; ++end) {
            const double expected = end == 0 ? c.at_a : c.at_b;
            EXPECT_NEAR(arf_get_d(arb_midref(bound.end_derivatives[end].real()), ARF_RND_NEAR), expected,
                        1e-12 * c.size)
                << c.f;
            EXPECT_LT(mag_get_d(arb_radref(bound.end_derivatives[end].real())), 1e-20 * c.size) << c.f;
        }
        EXPECT_EQ(bound.ends_equal, c.equal) << c.f;
    }
}

// Where a rule's bound is infinite, the page's reason is of the f shown:
// sqrt(x) and |x - 0.3| stay bounded where f'' is not, 1/sqrt(x) and
// log(x) are infinite at 0, and x*log(x), bounded, is 0 * -inf there in
// doubles, which proves nothing; only |x - 0.3|'s point is inside.
TEST(TypedProblem, SaysOfAnInfiniteBoundWhatIsKnownOfFThereAndWhere)
{
    const struct {
        const char* f;
        web::NearPoint near;
        bool inside;
    } cases[] = {
        {"sqrt(x)", web::NearPoint::bounded, false},    {"abs(x-0.3)", web::NearPoint::bounded, true},
        {"1/sqrt(x)", web::NearPoint::infinite, false}, {"log(x)", web::NearPoint::infinite, false},
        {"x*log(x)", web::NearPoint::unknown, false},
    };
    for (const auto& c : cases) {
        auto problem = problem_of(c.f, "0", "1");
        const web::RuleBound bound = web::error_bound(*problem, web::TRAPEZOID_RULE, 4);
        EXPECT_FALSE(std::isfinite(bound.bound)) << c.f;
        EXPECT_EQ(bound.f_near, c.near) << c.f;
        EXPECT_EQ(bound.inside, c.inside) << c.f;
    }
}
