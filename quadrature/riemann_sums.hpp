// The Riemann sums a course begins with, over n panels of width
// h = (b - a) / n: each panel's width times one height.
//
//   left_sum   f at the panel's left end;   error O(h) for a smooth f
//   right_sum  f at the panel's right end;  error O(h)
//   lower_sum  the smaller of f at the panel's two ends
//   upper_sum  the larger of f at the panel's two ends
//
// lower_sum and upper_sum are the end-point sums: where f is monotone on a
// panel, its least and greatest values there are at the panel's ends, and
// they are the lower and upper (Darboux) sums' terms exactly. Where f turns
// inside a panel, its extremum lies between the ends and these sums do not
// reach it: a caller that shows them says so (monotone_pieces.hpp proves
// where f is monotone).
//
// Written as composite_rules.hpp's rules are, for the same doubles on every
// compiler: the abscissa advances by repeated addition of h, each loop ends
// by its count, never by comparing x with b, the last node is b itself, and
// the sum is taken in a fixed order. Preconditions as there: a and b finite
// with a < b, n a whole number from 1 to 2^53, and an interval whose nodes
// doubles can tell apart (interval_resolves).
#pragma once

#include "quadrature/composite_rules.hpp"

#include <cassert>
#include <cmath>
#include <cstdint>

namespace quadrature {

enum class RiemannSum { left, right, lower, upper };

inline bool riemann_arguments_valid(double a, double b, double n)
{
    return any_n_arguments_valid(a, b, n);
}

namespace riemann_detail {

// The smaller or larger of two values of f; NaN if either is, so that a
// value that is not a number is never passed over as fmin and fmax would.
inline double end_extreme(double p, double q, bool larger)
{
    if (std::isnan(p) || std::isnan(q)) {
        return p + q;
    }
    return (larger ? p > q : p < q) ? p : q;
}

}  // namespace riemann_detail

template <class Integrand> double left_sum(Integrand&& f, double a, double b, double n)
{
    assert(riemann_arguments_valid(a, b, n));
    const double h = (b - a) / n;
    double x = a;
    double sum = 0.0;
    const auto panels = static_cast<std::int64_t>(n);
    for (std::int64_t i = 0; i < panels; ++i) {
        sum = f(x) + sum;
        x = x + h;
    }
    return ((b - a) * sum) / n;
}

template <class Integrand> double right_sum(Integrand&& f, double a, double b, double n)
{
    assert(riemann_arguments_valid(a, b, n));
    const double h = (b - a) / n;
    double x = a + h;
    double sum = 0.0;
    const auto interior_points = static_cast<std::int64_t>(n) - 1;
    for (std::int64_t i = 0; i < interior_points; ++i) {
        sum = f(x) + sum;
        x = x + h;
    }
    sum = f(b) + sum;
    return ((b - a) * sum) / n;
}

// f is taken once at each of the n + 1 nodes; each panel compares the value
// at its left end, kept from the panel before, with the one at its right.
template <class Integrand> double end_point_sum(Integrand&& f, double a, double b, double n, bool larger)
{
    assert(riemann_arguments_valid(a, b, n));
    const double h = (b - a) / n;
    double x = a;
    double left = f(x);
    double sum = 0.0;
    const auto panels = static_cast<std::int64_t>(n);
    for (std::int64_t i = 1; i <= panels; ++i) {
        x = x + h;
        const double right = f(i == panels ? b : x);
        sum = riemann_detail::end_extreme(left, right, larger) + sum;
        left = right;
    }
    return ((b - a) * sum) / n;
}

template <class Integrand> double lower_sum(Integrand&& f, double a, double b, double n)
{
    return end_point_sum(f, a, b, n, false);
}

template <class Integrand> double upper_sum(Integrand&& f, double a, double b, double n)
{
    return end_point_sum(f, a, b, n, true);
}

template <class Integrand> double riemann_sum(RiemannSum kind, Integrand&& f, double a, double b, double n)
{
    switch (kind) {
    case RiemannSum::left:
        return left_sum(f, a, b, n);
    case RiemannSum::right:
        return right_sum(f, a, b, n);
    case RiemannSum::lower:
        return lower_sum(f, a, b, n);
    case RiemannSum::upper:
        return upper_sum(f, a, b, n);
    }
    return std::nan("");
}

}  // namespace quadrature
