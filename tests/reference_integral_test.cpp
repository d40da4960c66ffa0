// The reference integral of typed functions against closed forms, one per
// kind of trouble: every digit it shows must be the closed form's, correctly
// rounded, and whether they are proven or estimated, or why there are none,
// must be what the case allows.

#include "expression/ball_literals.hpp"
#include "expression/evaluate.hpp"
#include "expression/multiprecision.hpp"
#include "expression/parse.hpp"
#include "expression/series_literals.hpp"
#include "reference/reference_integral.hpp"
#include "web/problem/number_text.hpp"

#include "correctly_rounded.hpp"
#include "typed_constant.hpp"

#include <gtest/gtest.h>

#include <acb_hypgeom.h>

#include <functional>
#include <string>

namespace {

using quadrature::Ball;
using quadrature::NoReference;
using quadrature::ReferenceKind;

struct Problem {
    expression::Program f;
    expression::Literals<Ball> balls;
    expression::Literals<quadrature::Real50> digits50;
    expression::Literals<quadrature::LimitSeries> limits;
    Ball a;
    Ball b;
};

quadrature::ReferenceIntegral integrate(const char* f, const char* a, const char* b)
{
    static Problem problem;  // large: kept off the stack
    const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
    expression::ParseError error;
    EXPECT_TRUE(expression::parse_function(f, problem.f, error)) << f;
    expression::bind_literals(problem.f, problem.balls);
    expression::bind_literals(problem.f, problem.digits50);
    expression::bind_literals(problem.f, problem.limits);
    problem.a = typed_constant(a);
    problem.b = typed_constant(b);
    auto f_ball = [](const Ball& x) { return expression::evaluate(problem.f, problem.balls, x); };
    auto f50 = [](const quadrature::Real50& x) { return expression::evaluate(problem.f, problem.digits50, x); };
    auto f_limit = [](const quadrature::LimitSeries& x) { return expression::evaluate(problem.f, problem.limits, x); };
    return quadrature::reference_integral(f_ball, f50, f_limit, problem.a, problem.b,
                                          static_cast<std::int64_t>(problem.f.step_count));
}

// The integral's digits as the page shows them.
std::string text_of(const quadrature::ReferenceIntegral& reference)
{
    return web::reference_text(reference).digits;
}

struct Known {
    const char* f;
    const char* a;
    const char* b;
    std::function<Ball()> exact;
    ReferenceKind kind;
    int fewest_digits;  // the digits it must show at least
};

Ball fraction(slong p, slong q)
{
    return Ball(p) / Ball(q);
}

Ball power_of_ten(slong k)
{
    Ball value(10);
    acb_pow_si(value.get(), value.get(), k, quadrature::REFERENCE_PRECISION);
    return value;
}

Ball sine_integral(const Ball& x)
{
    Ball si;
    acb_hypgeom_si(si.get(), x.get(), quadrature::REFERENCE_PRECISION);
    return si;
}

Ball pi()
{
    Ball value;
    acb_const_pi(value.get(), quadrature::REFERENCE_PRECISION);
    return value;
}

TEST(ReferenceIntegral, EveryDigitShownIsTheClosedFormsAndSaysWhetherItIsProven)
{
    const Known cases[] = {
        // The program's polynomial, as typed: 3076/1875.
        {"0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", "0", "0.8", [] { return fraction(3076, 1875); },
         ReferenceKind::proven, 40},
        // Cancellation: x^3 over an interval nearly symmetric about 0, whose
        // integral is (b^4 - a^4)/4 with a = -1e6, b = 1e6 + 2^-32.
        {"x^3", "-1e6", "1e6+2^-32",
         [] {
             const Ball b = Ball(1e6) + Ball(std::ldexp(1.0, -32));
             return (b * b * b * b - power_of_ten(24)) / Ball(4);
         },
         ReferenceKind::proven, 30},
        // An f that loses digits inside its own arithmetic: the ball knows.
        {"((1+1e-60*x)-1)*1e60", "0", "1", [] { return fraction(1, 2); }, ReferenceKind::proven, 10},
        // Kinks and branch points at an end or inside.
        {"sqrt(x)", "0", "1", [] { return fraction(2, 3); }, ReferenceKind::proven, 35},
        {"abs(x-1/3)", "0", "1", [] { return fraction(5, 18); }, ReferenceKind::proven, 35},
        // Oscillation, and a smooth f with large derivatives.
        {"sin(50*x)*x", "0", "pi", [] { return -pi() / Ball(50); }, ReferenceKind::proven, 35},
        {"1/(1+25*x^2)", "-1", "1", [] { return Ball(2) * atan(Ball(5)) / Ball(5); }, ReferenceKind::proven, 40},
        // The interval as typed, not its doubles.
        {"x^2", "0", "0.1", [] { return fraction(1, 3000); }, ReferenceKind::proven, 40},
        {"1/x", "1", "e", [] { return Ball(1); }, ReferenceKind::proven, 40},
        {"x", "pi/2", "pi", [] { return Ball(3) * pi() * pi() / Ball(8); }, ReferenceKind::proven, 40},
        // Intervals at the ends of double's range.
        {"x", "0", "1e-100", [] { return Ball(5) * power_of_ten(-201); }, ReferenceKind::proven, 40},
        {"x", "0", "1e308", [] { return Ball(5) * power_of_ten(615); }, ReferenceKind::proven, 40},
        {"sqrt(x)", "0", "1e-300", [] { return fraction(2, 3) * power_of_ten(-450); }, ReferenceKind::proven, 35},
        // The real cube root, with its branch point inside: 3/4 (2^(4/3) - 1).
        {"cbrt(x)", "-1", "2", [] { return fraction(3, 4) * (Ball(2) * cbrt(Ball(2)) - Ball(1)); },
         ReferenceKind::proven, 40},
        // Kinks where min and max change sides: 3/4, and 0.3^2/2 + 0.3 0.7.
        {"max(x, 1-x)", "0", "1", [] { return fraction(3, 4); }, ReferenceKind::proven, 40},
        {"min(x, 0.3)", "0", "1", [] { return fraction(51, 200); }, ReferenceKind::proven, 40},
        // A step, with its jump inside: 0.3 of 1, then 0.7 of x, 0.7 (1 + 0.3) / 2.
        {"if(x < 0.3, 1, x)", "0", "1", [] { return fraction(3, 10) + fraction(91, 200); }, ReferenceKind::proven, 40},
        // Unbounded at an end: estimated from f in balls at distances from
        // the end, and only where two methods agree.
        {"1/sqrt(x)", "0", "1", [] { return Ball(2); }, ReferenceKind::estimated, 40},
        {"(x-1)^-0.5", "1", "2", [] { return Ball(2); }, ReferenceKind::estimated, 40},
        // A tail so slow, 1/|log d| within d of 0, that no node sees it all:
        // its unseen part is counted.
        {"1/(x*log(x)^2)", "0", "0.5", [] { return Ball(1) / log(Ball(2)); }, ReferenceKind::estimated, 5},
        // Slower still: 1/(x |log x|^1.8), whose tail within d is |log d|^-0.8 / 0.8.
        {"1/(x*(-log(x))^1.8)", "0", "0.5", [] { return pow(log(Ball(2)), Ball(-0.8)) / Ball(0.8); },
         ReferenceKind::estimated, 1},
        // 0/0 at an end or a point inside that a ball names exactly: proven,
        // with f's limit there. Si(pi); Si(pi) - 2/pi; Ei(1) - Euler's gamma;
        // pi^2/6 + log(1 - 1/e) - Li2(1/e); 2 Si(1); 4.
        {"sin(x)/x", "0", "pi", [] { return sine_integral(pi()); }, ReferenceKind::proven, 40},
        {"(1-cos(x))/x^2", "0", "pi", [] { return sine_integral(pi()) - Ball(2) / pi(); }, ReferenceKind::proven, 40},
        {"(exp(x)-1)/x", "0", "1",
         [] {
             Ball ei;
             acb_hypgeom_ei(ei.get(), Ball(1).get(), quadrature::REFERENCE_PRECISION);
             Ball gamma;
             arb_const_euler(acb_realref(gamma.get()), quadrature::REFERENCE_PRECISION);
             return ei - gamma;
         },
         ReferenceKind::proven, 40},
        {"x/(exp(x)-1)", "0", "1",
         [] {
             const Ball inverse_e = exp(Ball(-1));
             Ball dilogarithm;
             acb_polylog_si(dilogarithm.get(), 2, inverse_e.get(), quadrature::REFERENCE_PRECISION);
             return pi() * pi() / Ball(6) + log(Ball(1) - inverse_e) - dilogarithm;
         },
         ReferenceKind::proven, 40},
        {"sin(x)/x", "-1", "1", [] { return Ball(2) * sine_integral(Ball(1)); }, ReferenceKind::proven, 40},
        // 0 inside, though no node of an estimate falls on it.
        {"sin(x)/x", "-1", "2", [] { return sine_integral(Ball(1)) + sine_integral(Ball(2)); }, ReferenceKind::proven,
         40},
        {"(x^2-1)/(x-1)", "0", "2", [] { return Ball(4); }, ReferenceKind::proven, 40},
        // Not finite at a point inside, yet integrable: the sum of the sides,
        // each side trusted to the digits f keeps in 50 digits.
        {"log(abs(x-0.5))", "0", "1", [] { return -log(Ball(2)) - Ball(1); }, ReferenceKind::estimated, 35},
        {"1/sqrt(abs(x-0.5))", "0", "1", [] { return Ball(2) * sqrt(Ball(2)); }, ReferenceKind::estimated, 35},
    };
    for (const Known& c : cases) {
        const quadrature::ReferenceIntegral reference = integrate(c.f, c.a, c.b);
        const std::string name = std::string(c.f) + " on [" + c.a + ", " + c.b + "]";
        EXPECT_EQ(reference.kind, c.kind) << name;
        EXPECT_GE(reference.digits, c.fewest_digits) << name;
        EXPECT_LE(reference.digits, 40) << name;  // the page claims up to 40 digits
        if (reference.digits > 0) {
            EXPECT_TRUE(correctly_rounded(text_of(reference), reference.digits, c.exact())) << name;
        }
    }
}

// A narrow peak beside an end that no ball can bound, which both methods of
// an estimate over the whole interval miss alike: the interior, bounded,
// is proven, and only the ends are estimated, so every digit shown is the
// closed form's. Each peak, c e^(-k (x - p)^2), lies wholly inside, and
// adds c sqrt(pi / k) to 2 (1/sqrt(x)) or to -1 (log x).
TEST(ReferenceIntegral, APeakBesideASingularEndIsNotMissed)
{
    const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
    // log(x) e^(-k (x - p)^2) over the line, its log expanded about p: the
    // even powers of x - p, (-1)^(j+1) (x - p)^j / (j p^j), against the
    // Gaussian, Gamma(j/2 + 1/2) / k^(j/2 + 1/2). Each term is below the last
    // by about 1 / (k p^2): 10 terms reach far past 40 digits.
    auto log_times_peak = [](const Ball& k, const Ball& p) {
        Ball sum = log(p) * sqrt(pi() / k);
        for (slong j = 2; j <= 20; j += 2) {
            Ball gamma;
            arb_gamma(acb_realref(gamma.get()), Ball(fraction(j + 1, 2)).real(), quadrature::REFERENCE_PRECISION);
            Ball power;
            acb_pow_si(power.get(), p.get(), j, quadrature::REFERENCE_PRECISION);
            Ball scale;
            acb_pow_arb(scale.get(), k.get(), Ball(fraction(j + 1, 2)).real(), quadrature::REFERENCE_PRECISION);
            sum = sum - gamma / (Ball(j) * power * scale);
        }
        return sum;
    };
    const Known cases[] = {
        {"1/sqrt(x)+1e-3*exp(-1e8*(x-0.7)^2)", "0", "1", [] { return Ball(2) + sqrt(pi()) / power_of_ten(7); },
         ReferenceKind::estimated, 20},
        {"x^-0.5+1e-6*exp(-1e8*(x-0.7)^2)", "0", "1", [] { return Ball(2) + sqrt(pi()) / power_of_ten(10); },
         ReferenceKind::estimated, 20},
        {"log(x)*(1+exp(-1e10*(x-0.3)^2))", "0", "1",
         [&] { return log_times_peak(power_of_ten(10), fraction(3, 10)) - Ball(1); }, ReferenceKind::estimated, 20},
    };
    for (const Known& c : cases) {
        const quadrature::ReferenceIntegral reference = integrate(c.f, c.a, c.b);
        const std::string name = std::string(c.f) + " on [" + c.a + ", " + c.b + "]";
        EXPECT_EQ(reference.kind, c.kind) << name;
        EXPECT_GE(reference.digits, c.fewest_digits) << name << ": " << text_of(reference);
        ASSERT_GT(reference.digits, 0) << name;
        EXPECT_TRUE(correctly_rounded(text_of(reference), reference.digits, c.exact())) << name;
    }
}

// An integral of 0 is shown as 0, proven within a radius far below f's size;
// and that of an f that is 0 everywhere, though no ball of it at the
// reference's precision is, within half the least double: its double is 0.
TEST(ReferenceIntegral, IntegralOfZeroIsZeroWithinAProvenRadius)
{
    const struct {
        const char* f;
        const char* a;
        const char* b;
        slong radius_below;  // a power of 2: 2^-133 is 9e-41
    } cases[] = {
        {"sin(50*x)", "0", "pi", -133},
        {"sin(x)", "-1", "1", -133},
        {"x^3-x", "-2", "2", -133},
        {"sin(x)^2+cos(x)^2-1", "0", "10", -1075},
        {"cosh(x)-sinh(x)-exp(-x)", "0", "1", -1075},
        {"(x+1)^2-x^2-2*x-1", "0", "1", -1075},
        {"x-x", "0", "1", -1075},
    };
    for (const auto& c : cases) {
        const quadrature::ReferenceIntegral reference = integrate(c.f, c.a, c.b);
        EXPECT_EQ(reference.kind, ReferenceKind::proven) << c.f;
        EXPECT_TRUE(reference.settled) << c.f;
        EXPECT_EQ(reference.digits, 0) << c.f;
        EXPECT_EQ(text_of(reference), "0") << c.f;
        EXPECT_EQ(reference.nearest, 0.0) << c.f;
        EXPECT_TRUE(arb_contains_zero(reference.value.real())) << c.f;
        EXPECT_LT(mag_cmp_2exp_si(arb_radref(reference.value.real()), c.radius_below), 0) << c.f;
    }
}

// f's that once showed "0 within r" for an integral far from 0: every
// claim the reference makes, proven or estimated, settled or not, holds of
// the closed form. Their text is 0 only where the integral may be.
TEST(ReferenceIntegral, EveryClaimHoldsOfTheIntegralEvenWhereNoDigitIsSettled)
{
    const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
    // The integral of atan(1/u) over [-0.3, 0.7]: pi/2 0.7 - pi/2 0.3 less
    // that of atan u, u atan u - log(1 + u^2)/2.
    auto atan_reciprocal = [] {
        auto antiderivative = [](const Ball& u) { return u * atan(u) - log(Ball(1) + u * u) / Ball(2); };
        return pi() / Ball(5) - (antiderivative(fraction(7, 10)) - antiderivative(fraction(-3, 10)));
    };
    // |sin 10^4 x| over [0, 1]: 3183 whole arches of 2/10^4 each, and the
    // part arch to 10^4 - 3183 pi.
    auto rectified_sine = [] {
        const Ball rest = Ball(10000) - Ball(3183) * pi();
        return (Ball(2 * 3183) + Ball(1) - cos(rest)) / Ball(10000);
    };
    const struct {
        const char* f;
        const char* a;
        const char* b;
        std::function<Ball()> exact;
    } cases[] = {
        {"atan(1/(x-0.3))", "0", "1", atan_reciprocal},
        {"log(x)+atan(1/(x-0.3))", "0", "1", [&] { return atan_reciprocal() - Ball(1); }},
        {"exp(-1e20*(x-0.3)^2)", "0", "1", [] { return sqrt(pi()) / power_of_ten(10); }},
        {"abs(sin(1e4*x))", "0", "1", rectified_sine},
    };
    for (const auto& c : cases) {
        const quadrature::ReferenceIntegral reference = integrate(c.f, c.a, c.b);
        const std::string name = std::string(c.f) + " on [" + c.a + ", " + c.b + "]";
        if (reference.kind == ReferenceKind::none) {
            continue;  // no claim made
        }
        const web::ReferenceText text = web::reference_text(reference);
        Ball shown;
        Ball within;
        quadrature::ball_from_decimal(shown, text.digits);
        quadrature::ball_from_decimal(within, text.within);
        const Ball gap = abs(shown - c.exact()) - within;
        EXPECT_TRUE(arb_is_nonpositive(gap.real())) << name << ": " << text.digits << " within " << text.within;
        EXPECT_EQ(reference.settled, reference.digits > 0 || std::string(text.digits) == "0") << name;
        if (reference.digits > 0) {
            EXPECT_TRUE(correctly_rounded(text_of(reference), reference.digits, c.exact())) << name;
        }
    }
}

Ball cube(const Ball& x)
{
    return x * x * x;
}

// A plain function serves as f as well as a lambda does, as the browser
// edition's entry passes it.
TEST(ReferenceIntegral, APlainFunctionServesAsF)
{
    const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
    Ball integral;
    EXPECT_TRUE(
        quadrature::ball_integral(integral, cube, Ball(0), Ball(2), {64, quadrature::REFERENCE_PRECISION, 1000}));
    EXPECT_TRUE(acb_contains(integral.get(), Ball(4).get()));
    EXPECT_LT(mag_get_d(arb_radref(integral.real())), 1e-15);
}

// Where no integral exists, or f is not real, nothing is shown, and why.
TEST(ReferenceIntegral, NoDigitWhereThereIsNoIntegral)
{
    const struct {
        const char* f;
        const char* a;
        const char* b;
        NoReference why;
    } cases[] = {
        {"sqrt(x)", "-1", "1", NoReference::not_real},
        {"log(x)", "-2", "-1", NoReference::not_real},
        // NaN in 50 digits where f is complex, as past the ends of a domain.
        {"x^(1/3)", "-1", "1", NoReference::not_real},
        {"asin(2*x)", "0", "1", NoReference::not_real},
        {"log(x-1e-20)", "0", "1", NoReference::not_real},
        {"max(1, sqrt(x-2))", "0", "1", NoReference::not_real},
        {"if(sqrt(x-2) < 1, 1, 0)", "0", "1", NoReference::not_real},
        {"1/x", "0", "1", NoReference::grows_too_fast},
        {"1/x", "-1", "1", NoReference::not_finite},
        {"1/(x-0.5)", "0", "1", NoReference::not_finite},
        // 0/0 whose limit is a pole, not a value: no limit is taken.
        {"sin(x)/x^2", "-1", "1", NoReference::not_finite},
        {"(1-cos(x))/x^3", "-1", "1", NoReference::not_finite},
        // Digits lost beyond what either arithmetic keeps: 1 + 1e-90 x is 1.
        {"((1+1e-90*x)-1)*1e90", "0", "1", NoReference::unsettled},
    };
    for (const auto& c : cases) {
        const quadrature::ReferenceIntegral reference = integrate(c.f, c.a, c.b);
        EXPECT_EQ(reference.kind, ReferenceKind::none) << c.f << " on [" << c.a << ", " << c.b << "]";
        EXPECT_EQ(reference.why, c.why) << c.f << " on [" << c.a << ", " << c.b << "]";
    }
}

// f's size changes none of the digits: the estimate of c/sqrt(x), whose end
// at 0 no ball can bound, keeps as many digits of 2c for c far beyond the
// doubles, either way, as for c = 1.
TEST(ReferenceIntegral, AnEstimatesDigitsDoNotDependOnTheSizeOfF)
{
    const quadrature::ReferenceIntegral unit = integrate("1/sqrt(x)", "0", "1");
    ASSERT_GT(unit.digits, 0);
    for (const char* scaled : {"10^-400/sqrt(x)", "10^400/sqrt(x)"}) {
        const quadrature::ReferenceIntegral reference = integrate(scaled, "0", "1");
        EXPECT_EQ(reference.kind, unit.kind) << scaled;
        EXPECT_EQ(reference.digits, unit.digits) << scaled << ": " << text_of(reference);
        const std::string text = text_of(reference);
        EXPECT_EQ(text.substr(0, 3), "2.0") << scaled << ": " << text;
        EXPECT_NE(text.find(scaled[3] == '-' ? "e-400" : "e+400"), std::string::npos) << scaled << ": " << text;
    }
}

}  // namespace
