// The left, right, lower and upper sums against their closed forms, and
// their order 1.

#include "closed_forms.hpp"
#include "quadrature/integrand.hpp"
#include "quadrature/riemann_sums.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using quadrature::RiemannSum;

const char* name_of(RiemannSum kind)
{
    return kind == RiemannSum::left    ? "left"
           : kind == RiemannSum::right ? "right"
           : kind == RiemannSum::lower ? "lower"
                                       : "upper";
}

// On [0, 1] with h = 1/n, by the sums of i and i^2:
//   x:    left (n - 1)/(2n),                right (n + 1)/(2n)
//   x^2:  left (n - 1)(2n - 1)/(6n^2),      right (n + 1)(2n + 1)/(6n^2)
//   1 - x^2 falls on [0, 1]: its lower sum is 1 - right(x^2), its upper
//   1 - left(x^2).
// Each n a power of two or a small whole number, so that every node and
// sum is exact in double and the sums equal these fractions to the last
// bit but for the final divisions.
TEST(RiemannSums, MatchClosedFormsOfXAndXSquared)
{
    const auto x = [](double t) { return t; };
    const auto square = [](double t) { return t * t; };
    const auto falling = [](double t) { return 1.0 - t * t; };
    for (const double n : {1.0, 2.0, 3.0, 8.0, 64.0, 1024.0}) {
        const double n2 = n * n;
        const struct {
            RiemannSum kind;
            double value;
            double expected;
        } cases[] = {
            {RiemannSum::left, quadrature::riemann_sum(RiemannSum::left, x, 0.0, 1.0, n), (n - 1) / (2 * n)},
            {RiemannSum::right, quadrature::riemann_sum(RiemannSum::right, x, 0.0, 1.0, n), (n + 1) / (2 * n)},
            {RiemannSum::lower, quadrature::riemann_sum(RiemannSum::lower, x, 0.0, 1.0, n), (n - 1) / (2 * n)},
            {RiemannSum::upper, quadrature::riemann_sum(RiemannSum::upper, x, 0.0, 1.0, n), (n + 1) / (2 * n)},
            {RiemannSum::left, quadrature::riemann_sum(RiemannSum::left, square, 0.0, 1.0, n),
             (n - 1) * (2 * n - 1) / (6 * n2)},
            {RiemannSum::right, quadrature::riemann_sum(RiemannSum::right, square, 0.0, 1.0, n),
             (n + 1) * (2 * n + 1) / (6 * n2)},
            {RiemannSum::lower, quadrature::riemann_sum(RiemannSum::lower, falling, 0.0, 1.0, n),
             1 - (n + 1) * (2 * n + 1) / (6 * n2)},
            {RiemannSum::upper, quadrature::riemann_sum(RiemannSum::upper, falling, 0.0, 1.0, n),
             1 - (n - 1) * (2 * n - 1) / (6 * n2)},
        };
        for (const auto& c : cases) {
            EXPECT_NEAR(c.value, c.expected, 4e-16) << name_of(c.kind) << " sum at n = " << n;
        }
    }
}

// The program's polynomial rises then falls on [0, 0.8]: its end-point
// lower sum is below its left and right sums, its upper sum above, at
// every n; and each sum's error halves as n doubles (order 1). The left and
// right sums are the trapezoidal rule's sum less or plus (f(b) - f(a)) h / 2
// = 0.016 h, so closed_forms.hpp's trapezoid gives them exactly.
TEST(RiemannSums, EndPointSumsEncloseLeftAndRightAndEachConvergesAtOrderOne)
{
    const double integral = closed_forms::EXACT_INTEGRAL;
    auto f = [](double x) { return quadrature::integrand(x); };
    for (const double n : {8.0, 64.0, 4096.0}) {
        const double left = quadrature::left_sum(f, 0.0, 0.8, n);
        const double right = quadrature::right_sum(f, 0.0, 0.8, n);
        EXPECT_LE(quadrature::lower_sum(f, 0.0, 0.8, n), std::fmin(left, right)) << "n = " << n;
        EXPECT_GE(quadrature::upper_sum(f, 0.0, 0.8, n), std::fmax(left, right)) << "n = " << n;
    }
    for (const double n : {2.0, 64.0, 4096.0}) {
        const double h = 0.8 / n;
        EXPECT_NEAR(quadrature::left_sum(f, 0.0, 0.8, n), closed_forms::trapezoid(n) - 0.016 * h, 1e-12) << n;
        EXPECT_NEAR(quadrature::right_sum(f, 0.0, 0.8, n), closed_forms::trapezoid(n) + 0.016 * h, 1e-12) << n;
    }
    for (const RiemannSum kind : {RiemannSum::left, RiemannSum::right, RiemannSum::lower, RiemannSum::upper}) {
        const double coarse = integral - quadrature::riemann_sum(kind, f, 0.0, 0.8, 2048.0);
        const double fine = integral - quadrature::riemann_sum(kind, f, 0.0, 0.8, 4096.0);
        // Its h^2 term, 4h^2 beside 0.016h for left and right, still moves
        // the order by 0.07 at n = 4096.
        EXPECT_NEAR(std::log2(coarse / fine), 1.0, 0.1) << name_of(kind) << " sum's observed order";
    }
}

// f is taken where each sum says, once a node: the left sum never at b,
// the right never at a, the end-point sums at every node once.
TEST(RiemannSums, TakeFAtTheirOwnNodes)
{
    for (const RiemannSum kind : {RiemannSum::left, RiemannSum::right, RiemannSum::lower, RiemannSum::upper}) {
        int calls = 0;
        bool at_a = false;
        bool at_b = false;
        auto counted = [&](double x) {
            ++calls;
            at_a = at_a || x <= 0.0;
            at_b = at_b || x >= 1.0;
            return x;
        };
        quadrature::riemann_sum(kind, counted, 0.0, 1.0, 10.0);
        const bool ends = kind == RiemannSum::lower || kind == RiemannSum::upper;
        EXPECT_EQ(calls, ends ? 11 : 10) << name_of(kind);
        EXPECT_EQ(at_a, kind != RiemannSum::right) << name_of(kind);
        EXPECT_EQ(at_b, kind != RiemannSum::left) << name_of(kind);
    }
}

// A value of f that is not a number is not passed over by the end-point
// sums' comparison: at a, where it is only ever the left end of a panel,
// min and max would drop it.
TEST(RiemannSums, EndPointSumsKeepANotANumber)
{
    auto holed = [](double x) { return x <= 0.0 ? std::numeric_limits<double>::quiet_NaN() : x; };
    EXPECT_TRUE(std::isnan(quadrature::lower_sum(holed, 0.0, 1.0, 4.0)));
    EXPECT_TRUE(std::isnan(quadrature::upper_sum(holed, 0.0, 1.0, 4.0)));
}

}  // namespace
