// The one problem this program solves: the integral of
//   f(x) = 0.2 + 25x - 200x^2 + 675x^3 - 900x^4 + 400x^5   over [0, 0.8].
//
// integrand(x) evaluates f term by term, left to right, with every power taken
// from pow() and every product and sum rounded to double before the next step.
// Near x = 0.8 the terms reach several hundred and cancel to below 1, so the
// last digits of f depend on exactly this order; do not rewrite it as Horner.
#pragma once

namespace quadrature {

inline constexpr double LOWER_LIMIT = 0.0;
inline constexpr double UPPER_LIMIT = 0.8;

// The value every printed error is measured against. It is the rounded
// decimal 1.64053334, about 6.7e-9 above the exact integral 3076/1875.
inline constexpr double REFERENCE_VALUE = 1.64053334;

double integrand(double x);

}  // namespace quadrature
