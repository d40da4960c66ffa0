// What the typed problem says, in words, where it refuses a text or cannot
// compute a value: each reason worded once, here.
#pragma once

#include "expression/program.hpp"
#include "quadrature/finite_values.hpp"
#include "reference/error_bounds.hpp"
#include "reference/reference_integral.hpp"

namespace web {

// A reason in words, such as a refusal or why a rule has no value.
struct Words {
    char text[480] = "";
};

// The ends of the interval as the fields name them.
enum class EndName { from, to };

// Why [a, b] in doubles gives the rules no interval.
enum class IntervalFault { empty, too_long, too_narrow };

// "Column C: MESSAGE", for a text the reader refused.
void refused_at(const expression::ParseError& error, Words& why);

void end_not_finite(EndName name, double end, Words& why);

// An interval with an infinite end, which the rules cannot take: lower
// or upper infinite, or both; with_instead where the same integral over a
// finite interval is offered beside.
void infinite_interval(bool lower, bool upper, bool with_instead, Words& why);

// Ends typed in reverse, which the rules cannot take; with_instead where
// the same integral, of -f over the ends in order, is offered beside.
void reversed_interval(bool with_instead, Words& why);

void interval_words(IntervalFault fault, Words& why);

// Why there is no reference to measure errors against.
void no_reference_words(const quadrature::ReferenceIntegral& reference, Words& why);

// Why a rule's error has no finite bound, for a bound that is not finite.
void no_finite_bound_words(const quadrature::DerivativeBound& derivative, Words& why);

// Riemann sum 1 to 4 (left, right, lower, upper) meets a value of f that
// is not finite, or overflows at n.
void riemann_not_finite(int kind, const quadrature::NonFinitePoint<double>& first, Words& why);
void riemann_overflows(int kind, double n, Words& why);

void gauss_legendre_overflows(Words& why);

// A sweep rule 1 to 3 whose value at exact nodes has no finite ball: f at
// the node x is not proven, as where the rule takes an estimated limit.
void split_not_proven(int rule, double x, Words& why);

}  // namespace web
