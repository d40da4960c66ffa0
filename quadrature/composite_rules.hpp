// Composite Newton-Cotes rules for the integral of f over [a, b] with n
// sub-intervals of width h = (b - a) / n.
//
// All three share one shape, so a convergence sweep can take the rule as a
// parameter. n is a whole, even number carried as a double (the sweeps pass
// powers of two from 2 to 8192); the trapezoid takes any whole n from 1. Each rule advances its abscissa by repeated
// addition of h, never as a + i*h, and evaluates its sums in a fixed order,
// so the result is the same double on every compiler:
//
//   midpoint_rule     n/2 panels of width 2h, each sampled at its centre;
//                     error O(h^2).
//   trapezoidal_rule  weights 1, 2, 2, ..., 2, 1 times h/2; error O(h^2).
//   simpson_rule      weights 1, 4, 2, 4, ..., 2, 4, 1 times h/3; error O(h^4).
//
// f is any callable from double to double: the program's integrand, or an
// expression the user typed. The three-argument forms integrate integrand().
//
// Preconditions: a and b finite with a < b, n a whole even number from 2 to
// 2^53 (where doubles stop holding every whole number), and an interval whose
// nodes doubles can tell apart (interval_resolves). Outside them the mid-point and
// Simpson loops, which compare x with b, need not end. They are checked by
// assert, which leaves the digits of a release build untouched.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>

namespace quadrature {

using QuadratureRule = double (*)(double a, double b, double n);

inline constexpr double MAX_SUB_INTERVALS = 9007199254740992.0;  // 2^53

inline bool rule_arguments_valid(double a, double b, double n)
{
    // For 2 <= n the remainder is never negative, so "<= 0" means "== 0".
    return std::isfinite(a) && std::isfinite(b) && a < b && n >= 2.0 && n <= MAX_SUB_INTERVALS &&
           std::fmod(n, 2.0) <= 0.0;
}

// The trapezoid alone needs no pairs of sub-intervals: any whole n from 1,
// as the page's explorer offers it; the sweeps take even n as the others.
inline bool any_n_arguments_valid(double a, double b, double n)
{
    return std::isfinite(a) && std::isfinite(b) && a < b && n >= 1.0 && n <= MAX_SUB_INTERVALS &&
           std::fmod(n, 1.0) <= 0.0;
}

// Whether the stepped abscissa stays true enough for the stepped loops. After
// n steps x has drifted by at most n half-units in the last place of the
// largest |x|, at most n * largest * 2^-53; while that is below h/2, no node
// is gained or lost and each loop ends after its n or n/2 steps. Fails for
// such as [1e6, 1e6 + 1e-9], whose nodes doubles cannot tell apart at
// n = 8192, and where b - a is beyond the doubles (interval_length_finite).
// The test is written as largest <= h * 2^52 / n: for n from 2 to 2^53 the
// factor 2^52 / n is at least 1/2, so no product overflows into a false
// refusal; one that exceeds the largest double is infinite, and still above
// any finite largest.
inline bool interval_resolves(double a, double b, double n)
{
    const double largest = std::fmax(std::fabs(a), std::fabs(b));
    const double h = (b - a) / n;
    return std::isfinite(h) && h > 0.0 && largest <= h * (0x1p52 / n);
}

// Whether the interval's length b - a, from which every rule takes h, is a
// finite double: for [-1e308, 1e308] it is not.
inline bool interval_length_finite(double a, double b)
{
    return std::isfinite(b - a);
}

// Sums f at the odd nodes a + h, a + 3h, ..., b - h. The test follows each
// step, and the last step leaves x near b + h, a full h clear of b, so
// rounding in x never adds or drops a point.
template <class Integrand> double midpoint_rule(Integrand&& f, double a, double b, double n)
{
    assert(rule_arguments_valid(a, b, n));
    const double h = (b - a) / n;
    double x = a + h;
    double sum = 0.0;
    do {
        sum = f(x) + sum;
        x = 2.0 * h + x;
    } while (x < b);
    return (((b - a) * sum) * 2.0) / n;
}

// The interior loop is ended by its count, n - 1, not by comparing x with b:
// the running x drifts by rounding, and a comparison could gain or lose the
// last interior point. The end point is b itself, not the running x.
template <class Integrand> double trapezoidal_rule(Integrand&& f, double a, double b, double n)
{
    assert(any_n_arguments_valid(a, b, n));
    const double h = (b - a) / n;
    double x = a;
    double sum = f(x);
    x = x + h;
    const auto interior_points = static_cast<std::int64_t>(n) - 1;
    for (std::int64_t i = 0; i < interior_points; ++i) {
        sum = 2.0 * f(x) + sum;
        x = x + h;
    }
    sum = f(b) + sum;
    return ((b - a) * sum) / (2.0 * n);
}

// Each pass adds one odd node (weight 4) and the even node after it
// (weight 2). The loop stops with x at the last odd node, near b - h; the test
// is decided with a margin of h, never on a tie. Then the last odd node and
// b itself are added.
template <class Integrand> double simpson_rule(Integrand&& f, double a, double b, double n)
{
    assert(rule_arguments_valid(a, b, n));
    const double h = (b - a) / n;
    double x = a;
    double sum = f(x);
    x = x + h;
    while ((b - 2.0 * h) > x) {
        sum = 4.0 * f(x) + sum;
        x = x + h;
        sum = 2.0 * f(x) + sum;
        x = x + h;
    }
    sum = 4.0 * f(x) + sum;
    sum = f(b) + sum;
    return ((b - a) * sum) / (3.0 * n);
}

double midpoint_rule(double a, double b, double n);
double trapezoidal_rule(double a, double b, double n);
double simpson_rule(double a, double b, double n);

// The three rules by name, numbered as the program numbers its methods 1 to
// 3: one numbering for every rule written over them (exact nodes, bounds).
enum class Rule { midpoint = 1, trapezoidal = 2, simpson = 3 };

template <class Integrand> double composite_rule(Rule rule, Integrand&& f, double a, double b, double n)
{
    switch (rule) {
    case Rule::midpoint:
        return midpoint_rule(f, a, b, n);
    case Rule::trapezoidal:
        return trapezoidal_rule(f, a, b, n);
    case Rule::simpson:
        break;
    }
    return simpson_rule(f, a, b, n);
}

}  // namespace quadrature
