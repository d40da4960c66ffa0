// The field's test batteries, as a student would type them into the page:
// Kahaner's 21 (1971), as Gander and Gautschi ran them, but for the one
// with no closed form (cos of a sum of five terms, on [0, pi]); the 15 of Bailey,
// Jeyabalan and Li (2005); and Trefethen's six on [-1, 1] (2008). Each
// integral goes through the typed problem, an infinite interval through
// the change of variable it offers, and every digit shown must be the
// closed form's, correctly rounded; whether it is proven must be what the
// case allows. Each battery's counts are printed, for the record.

#include "web/problem/number_text.hpp"
#include "web/problem/typed_problem.hpp"

#include "correctly_rounded.hpp"

#include <gtest/gtest.h>

#include <acb_hypgeom.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using quadrature::Ball;
using quadrature::ReferenceKind;

constexpr slong PRECISION = quadrature::REFERENCE_PRECISION;

Ball pi()
{
    Ball value;
    acb_const_pi(value.get(), PRECISION);
    return value;
}

Ball ratio(slong p, slong q)
{
    return Ball(p) / Ball(q);
}

// The special functions of the closed forms, in Arb.
Ball special(void (*function)(acb_t, const acb_t, slong), const Ball& x)
{
    Ball value;
    function(value.get(), x.get(), PRECISION);
    return value;
}

Ball sine_integral(const Ball& x)
{
    return special(acb_hypgeom_si, x);
}

Ball error_function(const Ball& x)
{
    return special(acb_hypgeom_erf, x);
}

Ball gamma(const Ball& x)
{
    return special(acb_gamma, x);
}

Ball dilogarithm(const Ball& x)
{
    Ball value;
    acb_polylog_si(value.get(), 2, x.get(), PRECISION);
    return value;
}

// The integral over [-1, 1] of 1/(x^2 - r) for a complex r off [0, 1]:
// (2/s) atan(1/s), s = sqrt(-r).
Ball over_square_less(const Ball& r)
{
    const Ball s = sqrt(Ball(0) - r);
    return Ball(2) / s * atan(Ball(1) / s);
}

// 1/(x^4 + x^2 + 0.9) over [-1, 1], by partial fractions over the roots of
// y^2 + y + 0.9.
Ball kahaner_quartic()
{
    Ball root;
    acb_set_d_d(root.get(), -0.5, 0.0);
    Ball half_gap;
    acb_set_d_d(half_gap.get(), 0.0, 1.0);
    half_gap = half_gap * sqrt(ratio(13, 5)) / Ball(2);
    const Ball r1 = root + half_gap;
    const Ball r2 = root - half_gap;
    Ball value = (over_square_less(r1) - over_square_less(r2)) / (r1 - r2);
    arb_zero(acb_imagref(value.get()));
    return value;
}

// The integral of sech(u)^4 and sech(u)^6 from 0 to u.
Ball sech4(const Ball& u)
{
    const Ball t = tanh(u);
    return t - t * t * t / Ball(3);
}

Ball sech6(const Ball& u)
{
    const Ball t = tanh(u);
    return t - Ball(2) * t * t * t / Ball(3) + t * t * t * t * t / Ball(5);
}

// Kahaner's three peaks, the first subtracted for sign -1:
// sech(10(x - 0.2))^2, sech(100(x - 0.4))^4 and sech(1000(x - 0.6))^6.
constexpr const char* THREE_PEAKS = "1/cosh(10*(x - 0.2))^2 + 1/cosh(100*(x - 0.4))^4 + 1/cosh(1000*(x - 0.6))^6";

Ball three_peaks(int first_sign)
{
    return Ball(first_sign) * (tanh(Ball(8)) + tanh(Ball(2))) / Ball(10) +
           (sech4(Ball(60)) + sech4(Ball(40))) / Ball(100) + (sech6(Ball(400)) + sech6(Ball(600))) / Ball(1000);
}

struct Case {
    const char* f;
    const char* a;
    const char* b;
    std::function<Ball()> exact;
    bool proven;        // whether its digits must be proven
    int fewest_digits;  // the digits it must show at least; 0: it may be refused
};

struct Battery {
    const char* name;
    std::vector<Case> cases;
};

// The problem a student reaches from f, a and b: the interval as typed, or
// the change of variable offered for an infinite end.
std::unique_ptr<web::TypedProblem> problem_of(const Case& c)
{
    auto problem = std::make_unique<web::TypedProblem>();
    web::Refusal refusal = web::set_problem(*problem, c.f, c.a, c.b);
    if (refusal.field != web::Field::none && refusal.instead.given) {
        const web::Instead instead = refusal.instead;
        refusal = web::set_problem(*problem, instead.f.data(), instead.a.data(), instead.b.data());
    }
    EXPECT_EQ(refusal.field, web::Field::none) << c.f << ": " << refusal.why.text;
    return problem;
}

void run(const Battery& battery)
{
    int proven = 0;
    int estimated = 0;
    int refused = 0;
    int fewest = quadrature::REFERENCE_DIGITS;
    for (const Case& c : battery.cases) {
        const std::string name = std::string(c.f) + " on [" + c.a + ", " + c.b + "]";
        const auto problem = problem_of(c);
        const quadrature::ReferenceIntegral& reference = web::reference(*problem);
        if (reference.kind == ReferenceKind::none) {
            ++refused;
            EXPECT_EQ(c.fewest_digits, 0) << name << " is refused";
            continue;
        }
        (reference.kind == ReferenceKind::proven ? proven : estimated) += 1;
        fewest = std::min(fewest, reference.digits);
        EXPECT_EQ(reference.kind == ReferenceKind::proven, c.proven) << name;
        EXPECT_GE(reference.digits, c.fewest_digits) << name;
        EXPECT_TRUE(correctly_rounded(web::reference_text(reference).digits, reference.digits, c.exact())) << name;
    }
    std::printf("%s: %d proven, %d estimated, %d refused, of %zu; fewest digits shown %d\n", battery.name, proven,
                estimated, refused, battery.cases.size(), fewest);
}

TEST(Batteries, KahanersTwentyOne)
{
    const quadrature::BallScope scope(PRECISION, false);
    const Battery kahaner{
        "Kahaner",
        {
            {"exp(x)", "0", "1", [] { return exp(Ball(1)) - Ball(1); }, true, 40},
            {"if(x < 0.3, 0, 1)", "0", "1", [] { return ratio(7, 10); }, true, 40},
            {"sqrt(x)", "0", "1", [] { return ratio(2, 3); }, true, 40},
            {"23/25*cosh(x) - cos(x)", "-1", "1", [] { return ratio(46, 25) * sinh(Ball(1)) - Ball(2) * sin(Ball(1)); },
             true, 40},
            {"1/(x^4 + x^2 + 0.9)", "-1", "1", kahaner_quartic, true, 40},
            {"x^1.5", "0", "1", [] { return ratio(2, 5); }, true, 40},
            {"x^-0.5", "0", "1", [] { return Ball(2); }, false, 40},
            {"1/(1 + x^4)", "0", "1",
             [] { return (pi() + Ball(2) * log(Ball(1) + sqrt(Ball(2)))) / (Ball(4) * sqrt(Ball(2))); }, true, 40},
            {"2/(2 + sin(10*pi*x))", "0", "1", [] { return Ball(2) / sqrt(Ball(3)); }, true, 40},
            {"1/(1 + x)", "0", "1", [] { return log(Ball(2)); }, true, 40},
            {"1/(1 + exp(x))", "0", "1", [] { return Ball(1) + log(Ball(2) / (Ball(1) + exp(Ball(1)))); }, true, 40},
            {"x/(exp(x) - 1)", "0", "1",
             [] {
                 const Ball inverse_e = exp(Ball(-1));
                 return pi() * pi() / Ball(6) + log(Ball(1) - inverse_e) - dilogarithm(inverse_e);
             },
             true, 40},
            {"sin(100*pi*x)/(pi*x)", "0.1", "1",
             [] { return (sine_integral(Ball(100) * pi()) - sine_integral(Ball(10) * pi())) / pi(); }, true, 40},
            {"sqrt(50)*exp(-50*pi*x^2)", "0", "10",
             [] { return error_function(Ball(10) * sqrt(Ball(50) * pi())) / Ball(2); }, true, 40},
            {"25*exp(-25*x)", "0", "10", [] { return Ball(1) - exp(Ball(-250)); }, true, 40},
            {"50/(pi*(2500*x^2 + 1))", "0", "10", [] { return atan(Ball(500)) / pi(); }, true, 40},
            {"50*(sin(50*pi*x)/(50*pi*x))^2", "0", "1", [] { return sine_integral(Ball(100) * pi()) / pi(); }, true,
             40},
            {"log(x)", "0", "1", [] { return Ball(-1); }, false, 40},
            {"1/(x^2 + 1.005)", "-1", "1",
             [] {
                 const Ball s = sqrt(ratio(201, 200));
                 return Ball(2) / s * atan(Ball(1) / s);
             },
             true, 40},
            // Three peaks, the narrowest 10^-3 wide: beyond the work allowed
            // whole, proven term by term.
            {THREE_PEAKS, "0", "1", [] { return three_peaks(1); }, true, 40},
        }};
    run(kahaner);
}

// A term subtracted keeps its sign when the terms are integrated one by one.
TEST(Batteries, APeakSubtractedKeepsItsSign)
{
    const quadrature::BallScope scope(PRECISION, false);
    const Case c{"1/cosh(1000*(x - 0.6))^6 + 1/cosh(100*(x - 0.4))^4 - 1/cosh(10*(x - 0.2))^2",
                 "0",
                 "1",
                 [] { return three_peaks(-1); },
                 true,
                 40};
    run({"the three peaks with the first subtracted", {c}});
}

TEST(Batteries, BaileyJeyabalanAndLisFifteen)
{
    const quadrature::BallScope scope(PRECISION, false);
    const Battery bailey{
        "Bailey, Jeyabalan and Li",
        {
            {"x*log(1 + x)", "0", "1", [] { return ratio(1, 4); }, true, 40},
            {"x^2*atan(x)", "0", "1", [] { return (pi() - Ball(2) + Ball(2) * log(Ball(2))) / Ball(12); }, true, 40},
            {"exp(x)*cos(x)", "0", "pi/2", [] { return (exp(pi() / Ball(2)) - Ball(1)) / Ball(2); }, true, 40},
            {"atan(sqrt(2 + x^2))/((1 + x^2)*sqrt(2 + x^2))", "0", "1", [] { return Ball(5) * pi() * pi() / Ball(96); },
             true, 40},
            {"sqrt(x)*log(x)", "0", "1", [] { return ratio(-4, 9); }, false, 40},
            {"sqrt(1 - x^2)", "0", "1", [] { return pi() / Ball(4); }, true, 40},
            {"sqrt(x)/sqrt(1 - x^2)", "0", "1",
             [] { return Ball(2) * sqrt(pi()) * gamma(ratio(3, 4)) / gamma(ratio(1, 4)); }, false, 40},
            {"log(x)^2", "0", "1", [] { return Ball(2); }, false, 40},
            {"log(cos(x))", "0", "pi/2", [] { return Ball(0) - pi() * log(Ball(2)) / Ball(2); }, false, 40},
            // Its end, pi/2, is a ball: the integral within its radius of the
            // end, about 1e-38, is not seen, and costs the last digits.
            {"sqrt(tan(x))", "0", "pi/2", [] { return pi() * sqrt(Ball(2)) / Ball(2); }, false, 35},
            {"1/(1 + x^2)", "0", "inf", [] { return pi() / Ball(2); }, false, 35},
            {"exp(-x)/sqrt(x)", "0", "inf", [] { return sqrt(pi()); }, false, 35},
            {"exp(-x^2/2)", "0", "inf", [] { return sqrt(pi() / Ball(2)); }, false, 35},
            {"exp(-x)*cos(x)", "0", "inf", [] { return ratio(1, 2); }, false, 35},
            // Oscillating without end: beyond what the change of variable leaves
            // to any rule here.
            {"sin(x)/x", "0", "inf", [] { return pi() / Ball(2); }, false, 0},
        }};
    run(bailey);
}

TEST(Batteries, TrefethensSix)
{
    const quadrature::BallScope scope(PRECISION, false);
    const Battery trefethen{
        "Trefethen",
        {
            {"x^20", "-1", "1", [] { return ratio(2, 21); }, true, 40},
            {"exp(x)", "-1", "1", [] { return exp(Ball(1)) - exp(Ball(-1)); }, true, 40},
            {"exp(-x^2)", "-1", "1", [] { return sqrt(pi()) * error_function(Ball(1)); }, true, 40},
            {"1/(1 + 16*x^2)", "-1", "1", [] { return atan(Ball(4)) / Ball(2); }, true, 40},
            // 2 (1/e - sqrt(pi) erfc(1)); f has no ball at 0.
            {"exp(-1/x^2)", "-1", "1",
             [] { return Ball(2) * (exp(Ball(-1)) - sqrt(pi()) * (Ball(1) - error_function(Ball(1)))); }, false, 35},
            {"abs(x)^3", "-1", "1", [] { return ratio(1, 2); }, true, 40},
        }};
    run(trefethen);
}

}  // namespace
