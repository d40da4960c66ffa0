// The page's composite rules beside the program's three: the textbook's
// mid-point rule with n panels, and the closed Newton-Cotes rules that fit a
// polynomial of degree d to each panel of d sub-intervals, with h =
// (b - a) / n:
//
//   panel_midpoint_rule  n rectangles of width h, each as high as f at its
//                        centre; any n >= 1, error O(h^2), about -1/2 of
//                        the trapezoid's
//   newton_cotes_rule    d = 1 trapezoid     h/2  [1, 2, ..., 2, 1]     any n
//                        d = 2 Simpson 1/3   h/3  [1, 4, 2, ..., 4, 1]  n even
//                        d = 3 Simpson 3/8   3h/8 [1, 3, 3, 2, ..., 1]  n = 3k
//                        d = 4 Boole         2h/45 [7, 32, 12, 32, 14, ..., 7]
//                                                                       n = 4k
//   mixed_simpson_rule   Simpson 1/3 on the first pairs and 3/8 on the
//                        last three sub-intervals where n is odd: the
//                        textbook's scheme for an odd number of segments
//
// Unlike the program's rules, whose stepped abscissa the console's files
// print, each node here is a + (b - a) (i / n), from its index: (i / n) is
// at most 1, so no product overflows, and the last node is b itself. Each
// sum runs over the nodes left to right with whole-number weights and is
// scaled once, so the double is the same on every compiler.
//
// Preconditions (newton_cotes_allows): a and b finite with a < b, b - a
// finite, and n a whole number from 1 to 2^53 that the rule allows.
#pragma once

#include "quadrature/composite_rules.hpp"

#include <cassert>
#include <cmath>
#include <cstdint>

namespace quadrature {

// A panel's weights, in units of scale h: the end weight, and the interior
// nodes' from the left. A node shared by two panels takes both ends'.
struct NewtonCotesPanel {
    int degree;
    int end;
    int interior[3];
    int scale_numerator;
    int scale_denominator;
};

inline constexpr NewtonCotesPanel NEWTON_COTES_PANELS[] = {
    {1, 1, {0, 0, 0}, 1, 2},
    {2, 1, {4, 0, 0}, 1, 3},
    {3, 1, {3, 3, 0}, 3, 8},
    {4, 7, {32, 12, 32}, 2, 45},
};

inline constexpr int NEWTON_COTES_MOST_DEGREE = 4;

inline bool newton_cotes_allows(int degree, double a, double b, double n)
{
    return degree >= 1 && degree <= NEWTON_COTES_MOST_DEGREE && std::isfinite(a) && std::isfinite(b) && a < b &&
           std::isfinite(b - a) && n >= 1.0 && n <= MAX_SUB_INTERVALS && std::fmod(n, degree) <= 0.0;
}

// Node i of n (count, as a whole number): a + (b - a) (i / n); b at i = n.
inline double node_at(double a, double b, std::int64_t i, std::int64_t count, double n)
{
    return i == count ? b : (b - a) * (static_cast<double>(i) / n) + a;
}

// The whole-number weight of node i of n under panels of `panel` from node
// `first` on, up to node `last`: 0 outside [first, last], and everywhere
// where first = last, no panel at all.
inline int panel_weight(const NewtonCotesPanel& panel, std::int64_t i, std::int64_t first, std::int64_t last)
{
    if (i < first || i > last || first == last) {
        return 0;
    }
    const auto k = static_cast<int>((i - first) % panel.degree);
    if (k != 0) {
        return panel.interior[k - 1];
    }
    return (i == first || i == last) ? panel.end : 2 * panel.end;
}

template <class Integrand> double newton_cotes_rule(Integrand&& f, int degree, double a, double b, double n)
{
    assert(newton_cotes_allows(degree, a, b, n));
    const NewtonCotesPanel& panel = NEWTON_COTES_PANELS[degree - 1];
    const auto count = static_cast<std::int64_t>(n);
    double sum = 0.0;
    for (std::int64_t i = 0; i <= count; ++i) {
        sum = panel_weight(panel, i, 0, count) * f(node_at(a, b, i, count, n)) + sum;
    }
    return (((b - a) * sum) * panel.scale_numerator) / (panel.scale_denominator * n);
}

template <class Integrand> double panel_midpoint_rule(Integrand&& f, double a, double b, double n)
{
    assert(newton_cotes_allows(1, a, b, n));
    const auto count = static_cast<std::int64_t>(n);
    double sum = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        sum = f((b - a) * ((2.0 * static_cast<double>(i) + 1.0) / (2.0 * n)) + a) + sum;
    }
    return ((b - a) * sum) / n;
}

// Whether the mixed scheme takes n: two sub-intervals or more.
inline bool mixed_simpson_allows(double a, double b, double n)
{
    return n >= 2.0 && newton_cotes_allows(1, a, b, n);
}

// The sub-intervals the mixed scheme gives to the 3/8 rule: the last three
// where n is odd, none where it is even.
inline std::int64_t three_eighths_segments(double n)
{
    return std::fmod(n, 2.0) > 0.0 ? 3 : 0;
}

// Over a common scale of h/24, Simpson's weights are 8 times its own and
// the 3/8 rule's 9 times; the node they share takes 8 + 9.
template <class Integrand> double mixed_simpson_rule(Integrand&& f, double a, double b, double n)
{
    assert(mixed_simpson_allows(a, b, n));
    const auto count = static_cast<std::int64_t>(n);
    const std::int64_t joint = count - three_eighths_segments(n);
    double sum = 0.0;
    for (std::int64_t i = 0; i <= count; ++i) {
        const int weight = 8 * panel_weight(NEWTON_COTES_PANELS[1], i, 0, joint) +
                           9 * panel_weight(NEWTON_COTES_PANELS[2], i, joint, count);
        sum = weight * f(node_at(a, b, i, count, n)) + sum;
    }
    return ((b - a) * sum) / (24.0 * n);
}

}  // namespace quadrature
