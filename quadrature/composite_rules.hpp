// Composite Newton-Cotes rules for the integral of integrand() over [a, b]
// with n sub-intervals of width h = (b - a) / n.
//
// All three share one shape, so a convergence sweep can take the rule as a
// parameter. n is a whole, even number carried as a double (the callers pass
// powers of two from 2 to 8192). Each rule advances its abscissa by repeated
// addition of h, never as a + i*h, and evaluates its sums in a fixed order,
// so the result is the same double on every compiler:
//
//   midpoint_rule     n/2 panels of width 2h, each sampled at its centre;
//                     error O(h^2).
//   trapezoidal_rule  weights 1, 2, 2, ..., 2, 1 times h/2; error O(h^2).
//   simpson_rule      weights 1, 4, 2, 4, ..., 2, 4, 1 times h/3; error O(h^4).
//
// Preconditions: a and b finite with a < b, and n a whole even number from 2
// to 2^53 (where doubles stop holding every whole number). Outside them the
// mid-point and Simpson loops, which compare x with b, need not end. They are
// checked by assert, which leaves the digits of a release build untouched.
#pragma once

#include <cmath>

namespace quadrature {

using QuadratureRule = double (*)(double a, double b, double n);

inline constexpr double MAX_SUB_INTERVALS = 9007199254740992.0;  // 2^53

inline bool rule_arguments_valid(double a, double b, double n)
{
    // For 2 <= n the remainder is never negative, so "<= 0" means "== 0".
    return std::isfinite(a) && std::isfinite(b) && a < b && n >= 2.0 && n <= MAX_SUB_INTERVALS &&
           std::fmod(n, 2.0) <= 0.0;
}

double midpoint_rule(double a, double b, double n);
double trapezoidal_rule(double a, double b, double n);
double simpson_rule(double a, double b, double n);

}  // namespace quadrature
