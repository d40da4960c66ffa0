// Numbers as the page shows them: a ball's digits, a bound of the distance
// to them and an upper bound, each rounded the way that keeps it true; the
// shortest decimal in an interval; and the reference integral's text.
#pragma once

#include "reference/reference_integral.hpp"

#include <arb.h>

#include <cstddef>

namespace web {

// x's value rounded to digits significant digits (as proven_digits gives),
// in the style of printf's %.*g that keeps trailing zeros, since those are
// proven too: 1.640533333, 0.0003333333333, 2.5e+20.
void format_digits(const arb_t x, int digits, char* text, std::size_t size);

// How far x's numbers may lie from shown, a decimal number: an upper bound
// of |x - shown| to 2 significant digits rounded up, in format_digits'
// style (0.064, 3.2, 1.0e-40), so that "shown within it" holds of all of x.
void format_distance_bound(const arb_t x, const char* shown, char* text, std::size_t size);

// x > 0, a proven upper bound, to 3 significant digits rounded up, as %.2e
// writes it (2.35e-04), so that the text is an upper bound still: %.2e
// rounds to nearest, and would show 2.3449e-4 as 2.34e-04.
void format_upper_bound(double x, char* text, std::size_t size);

// The shortest decimal within [from, to], at most 17 digits: 0 for the
// piece [0, 1.5e-154] that sqrt(x) leaves without a bound.
void format_shortest_within(double from, double to, char* text, std::size_t size);

// The integral as shown: the digits it proves, or "0" where its ball holds
// 0, or else, settling no digit, its midpoint to 2 digits, never 0, since a
// ball that excludes 0 must not read as 0; and how far the integral may lie
// from that text.
struct ReferenceText {
    char digits[80];
    char within[32];
};
ReferenceText reference_text(const quadrature::ReferenceIntegral& reference);

}  // namespace web
