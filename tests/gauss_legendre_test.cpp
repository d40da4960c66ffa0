// Composite Gauss-Legendre: its nodes and weights against the textbook's
// closed forms in balls, its exactness for polynomials up to degree 2m - 1,
// and its order 2m on exp(-x^2).

#include "quadrature/gauss_legendre.hpp"
#include "reference/gauss_legendre_nodes.hpp"

#include <gtest/gtest.h>

#include <arb.h>
#include <arb_hypgeom.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using quadrature::GaussLegendreNodes;

constexpr slong BITS = 256;

// The closed forms of the non-negative nodes of the m-point rule, ascending,
// and their weights: j counts from the node nearest 0.
void closed_form(int m, int j, arb_t node, arb_t weight)
{
    arb_t t;
    arb_init(t);
    auto set_ratio = [](arb_t x, slong p, slong q) {
        arb_set_si(x, p);
        arb_div_si(x, x, q, BITS);
    };
    if (m == 1) {  // 0, weight 2: the mid-point rule
        arb_zero(node);
        arb_set_si(weight, 2);
    } else if (m == 2) {  // 1/sqrt(3), weight 1
        set_ratio(node, 1, 3);
        arb_sqrt(node, node, BITS);
        arb_one(weight);
    } else if (m == 3 && j == 0) {  // 0, weight 8/9
        arb_zero(node);
        set_ratio(weight, 8, 9);
    } else if (m == 3) {  // sqrt(3/5), weight 5/9
        set_ratio(node, 3, 5);
        arb_sqrt(node, node, BITS);
        set_ratio(weight, 5, 9);
    } else if (m == 4) {  // sqrt(3/7 -+ 2/7 sqrt(6/5)), weight (18 +- sqrt(30))/36
        const slong sign = j == 0 ? -1 : 1;
        set_ratio(t, 6, 5);
        arb_sqrt(t, t, BITS);
        arb_mul_si(t, t, 2 * sign, BITS);
        arb_add_si(t, t, 3, BITS);
        arb_div_si(node, t, 7, BITS);
        arb_sqrt(node, node, BITS);
        arb_sqrt_ui(t, 30, BITS);
        arb_mul_si(t, t, -sign, BITS);
        arb_add_si(t, t, 18, BITS);
        arb_div_si(weight, t, 36, BITS);
    } else if (j == 0) {  // m = 5: 0, weight 128/225
        arb_zero(node);
        set_ratio(weight, 128, 225);
    } else {  // m = 5: sqrt(5 -+ 2 sqrt(10/7))/3, weight (322 +- 13 sqrt(70))/900
        const slong sign = j == 1 ? -1 : 1;
        set_ratio(t, 10, 7);
        arb_sqrt(t, t, BITS);
        arb_mul_si(t, t, 2 * sign, BITS);
        arb_add_si(t, t, 5, BITS);
        arb_sqrt(node, t, BITS);
        arb_div_si(node, node, 3, BITS);
        arb_sqrt_ui(t, 70, BITS);
        arb_mul_si(t, t, -13 * sign, BITS);
        arb_add_si(t, t, 322, BITS);
        arb_div_si(weight, t, 900, BITS);
    }
    arb_clear(t);
}

// Whether x is proven nearer to d than to either neighbour of d.
bool nearest_double(const arb_t x, double d)
{
    arb_t low;
    arb_t high;
    arb_init(low);
    arb_init(high);
    arb_t middle;
    arb_init(middle);
    arb_set_d(middle, d);
    // Half-way to each neighbour: exact, two doubles at 256 bits.
    arb_set_d(low, std::nextafter(d, -INFINITY));
    arb_add(low, low, middle, BITS);
    arb_mul_2exp_si(low, low, -1);
    arb_set_d(high, std::nextafter(d, INFINITY));
    arb_add(high, high, middle, BITS);
    arb_mul_2exp_si(high, high, -1);
    arb_clear(middle);
    const bool inside = arb_gt(x, low) && arb_lt(x, high);
    arb_clear(low);
    arb_clear(high);
    return inside;
}

TEST(GaussLegendreNodes, AreTheDoublesNearestTheClosedForms)
{
    for (int m = 1; m <= 5; ++m) {
        GaussLegendreNodes rule;
        ASSERT_TRUE(quadrature::gauss_legendre_nodes(m, rule)) << m << " points";
        ASSERT_EQ(rule.points, m);
        arb_t node;
        arb_t weight;
        arb_init(node);
        arb_init(weight);
        for (int j = 0; j < (m + 1) / 2; ++j) {
            closed_form(m, j, node, weight);
            // Node j from the middle, and its mirror image below 0.
            const int above = m / 2 + j;
            const int below = (m - 1) / 2 - j;
            const std::string where = std::to_string(m) + " points, node " + std::to_string(above);
            EXPECT_TRUE(nearest_double(node, rule.nodes[static_cast<std::size_t>(above)]))
                << where << ": " << rule.nodes[static_cast<std::size_t>(above)];
            EXPECT_TRUE(nearest_double(weight, rule.weights[static_cast<std::size_t>(above)]))
                << where << "'s weight: " << rule.weights[static_cast<std::size_t>(above)];
            arb_neg(node, node);
            EXPECT_TRUE(nearest_double(node, rule.nodes[static_cast<std::size_t>(below)]))
                << std::to_string(m) << " points, node " << below << ": "
                << rule.nodes[static_cast<std::size_t>(below)];
            EXPECT_TRUE(nearest_double(weight, rule.weights[static_cast<std::size_t>(below)]))
                << std::to_string(m) << " points, node " << below << "'s weight";
        }
        arb_clear(node);
        arb_clear(weight);
    }
}

TEST(GaussLegendreNodes, RefusesPointCountsOutsideOneToFive)
{
    GaussLegendreNodes rule;
    for (const int m : {-1, 0, 6}) {
        EXPECT_FALSE(quadrature::gauss_legendre_nodes(m, rule)) << m << " points";
        EXPECT_EQ(rule.points, 0) << "a refusal leaves the rule as it was";
    }
}

GaussLegendreNodes nodes(int m)
{
    GaussLegendreNodes rule;
    if (!quadrature::gauss_legendre_nodes(m, rule)) {
        std::abort();
    }
    return rule;
}

// On [-1, 2] in three panels x^k integrates to (2^(k+1) + (-1)^k) / (k + 1):
// exact up to degree 2m - 1, to rounding; x^(2m) is the first power missed,
// by the closed-form error of one panel on [-1, 1], more than 1e-4 for m up
// to 5.
TEST(CompositeGaussLegendre, IsExactForPolynomialsUpToDegreeTwoMMinusOne)
{
    for (int m = 1; m <= 5; ++m) {
        const GaussLegendreNodes rule = nodes(m);
        for (int k = 0; k <= 2 * m; ++k) {
            auto power = [k](double x) { return std::pow(x, k); };
            const double exact = (std::pow(2.0, k + 1) + (k % 2 == 0 ? 1.0 : -1.0)) / (k + 1);
            const double value = quadrature::gauss_legendre_rule(power, rule, -1.0, 2.0, 3);
            if (k < 2 * m) {
                EXPECT_NEAR(value, exact, 1e-14 * std::fabs(exact)) << m << " points, x^" << k;
            } else {
                const double one_panel = quadrature::gauss_legendre_rule(power, rule, -1.0, 1.0, 1);
                EXPECT_GT(std::fabs(one_panel - 2.0 / (k + 1)), 1e-4) << m << " points miss x^" << k;
            }
        }
    }
}

// The integral of exp(-x^2) over [0, 1], sqrt(pi)/2 erf(1), in balls.
double gaussian_integral()
{
    arb_t value;
    arb_t pi_root;
    arb_init(value);
    arb_init(pi_root);
    arb_one(value);
    arb_hypgeom_erf(value, value, BITS);
    arb_const_sqrt_pi(pi_root, BITS);
    arb_mul(value, value, pi_root, BITS);
    arb_mul_2exp_si(value, value, -1);
    const double nearest = arf_get_d(arb_midref(value), ARF_RND_NEAR);
    arb_clear(value);
    arb_clear(pi_root);
    return nearest;
}

// From `coarse` to `fine` panels the error falls as (fine/coarse)^(2m), once
// the panels are narrow enough for the leading term and while the error
// stands far above rounding: for m = 5 the error at 3 panels is 2.9e-14
// already, so the pairs narrow with m.
TEST(CompositeGaussLegendre, ObservedOrderIsTwoMOnExpMinusXSquared)
{
    struct Pair {
        int m;
        std::int64_t coarse, fine;
    };
    const double integral = gaussian_integral();
    for (const Pair pair : {Pair{2, 8, 16}, Pair{3, 8, 16}, Pair{4, 4, 8}, Pair{5, 2, 3}}) {
        const GaussLegendreNodes rule = nodes(pair.m);
        std::int64_t evaluations = 0;
        auto f = [&evaluations](double x) {
            ++evaluations;
            return std::exp(-x * x);
        };
        const double coarse_error = integral - quadrature::gauss_legendre_rule(f, rule, 0.0, 1.0, pair.coarse);
        ASSERT_EQ(evaluations, pair.m * pair.coarse) << "m values of f per panel";
        const double fine_error = integral - quadrature::gauss_legendre_rule(f, rule, 0.0, 1.0, pair.fine);
        const double order = std::log(coarse_error / fine_error) /
                             std::log(static_cast<double>(pair.fine) / static_cast<double>(pair.coarse));
        EXPECT_NEAR(order, 2 * pair.m, 0.35) << pair.m << " points: errors " << coarse_error << " and " << fine_error;
    }
}

}  // namespace
