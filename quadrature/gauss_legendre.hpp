// Composite Gauss-Legendre rules for the integral of f over [a, b]: the
// interval cut into `panels` panels of width h = (b - a) / panels, each
// integrated by the m-point Gauss-Legendre rule, m from 1 to 5 (m = 1 is
// the mid-point rule). The m-point
// rule is exact for polynomials of degree 2m - 1, so the composite rule's
// error is O(h^(2m)) for a smooth f, with m * panels values of f.
//
// The nodes and weights on [-1, 1] are a GaussLegendreNodes, computed by
// ball arithmetic and correctly rounded to double (gauss_legendre_nodes.hpp);
// none is typed in here. Nodes ascend, weights go with them.
//
// Each panel's centre is computed from its index, (i + 1/2) h + a, never
// stepped, and each node as (h/2) t + centre; the panel's weighted sum, in
// ascending order of its nodes, is added to the running sum panel by panel,
// left to right, and the total times h/2 is the result. The order is fixed,
// so the double is the same on every compiler.
//
// Preconditions: a and b finite with a < b, b - a finite, and 1 <= panels <=
// 2^52, so that i + 1/2 is exact. Checked by assert.
#pragma once

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace quadrature {

inline constexpr int GAUSS_LEGENDRE_FEWEST_POINTS = 1;
inline constexpr int GAUSS_LEGENDRE_MOST_POINTS = 5;

struct GaussLegendreNodes {
    int points = 0;  // m
    std::array<double, GAUSS_LEGENDRE_MOST_POINTS> nodes{};
    std::array<double, GAUSS_LEGENDRE_MOST_POINTS> weights{};
};

template <class Integrand>
double gauss_legendre_rule(Integrand&& f, const GaussLegendreNodes& rule, double a, double b, std::int64_t panels)
{
    assert(std::isfinite(a) && std::isfinite(b) && a < b && std::isfinite(b - a));
    assert(panels >= 1 && panels <= (std::int64_t{1} << 52));
    assert(rule.points >= GAUSS_LEGENDRE_FEWEST_POINTS && rule.points <= GAUSS_LEGENDRE_MOST_POINTS);
    const double h = (b - a) / static_cast<double>(panels);
    const double half = h / 2.0;
    const auto points = static_cast<std::size_t>(rule.points);
    double sum = 0.0;
    for (std::int64_t i = 0; i < panels; ++i) {
        const double centre = (static_cast<double>(i) + 0.5) * h + a;
        double panel = 0.0;
        for (std::size_t j = 0; j < points; ++j) {
            panel = rule.weights[j] * f(half * rule.nodes[j] + centre) + panel;
        }
        sum = panel + sum;
    }
    return half * sum;
}

}  // namespace quadrature
