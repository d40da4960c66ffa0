// Proven a-priori bounds of the composite rules' truncation error, the
// textbook formulas with max|f^(k)| over [a, b] proven by ball arithmetic:
//
//   mid-point   (b - a) (2h)^2 / 24 max|f''|   (n/2 panels of width 2h)
//   trapezoid   (b - a) h^2 / 12 max|f''|
//   Simpson     (b - a) h^4 / 180 max|f''''|
//
// and the page's rules' beside them (ErrorTerm's list below).
//
// with h = (b - a) / n. They bound the rules at exact nodes
// (exact_node_rules.hpp), whose error is the truncation error alone.
//
// max|f^(k)| comes from Taylor arithmetic (series.hpp): f on the series of
// a piece of [a, b] bounds f^(k) over the whole piece. The pieces start as
// [a, b] and the one with the largest bound is halved until that bound and
// the largest |f^(k)| proven at a point (the pieces' ends) round to the same
// REFINED_DIGITS significant digits, so that max|f^(k)| is known to
// MAXIMUM_DIGITS and where it is reached, or MOST_PIECES are in use. Where
// some piece has no finite bound however small it gets (sqrt(x) at 0, whose
// f'' is unbounded there), the bound is infinite, and that piece says
// where. So it is too where f^(k) is bounded but f's formula cannot be
// evaluated on a ball around a point (sin(x)/x at 0 is 0/0): infinite means
// none was proven.
#pragma once

#include "numbers/ball.hpp"
#include "numbers/series.hpp"
#include "quadrature/composite_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace quadrature {

// The bound is refined until it is at most this times the largest |f^(k)|
// found at a point, so that it overstates max|f^(k)| by at most this.
inline constexpr double DERIVATIVE_BOUND_FACTOR = 1.1;

// The digits of max|f^(k)| shown: enough for a student to check the bound
// against the textbook's formula worked by hand. The pieces are halved
// until REFINED_DIGITS agree where MOST_PIECES allow, so that the bound
// rounded up to those 3 digits is the hand computation's, or one above.
inline constexpr int MAXIMUM_DIGITS = 3;
inline constexpr int REFINED_DIGITS = 5;

// The most pieces [a, b] is cut into: the work limit, one evaluation of f
// on a series per piece and one per point.
inline constexpr int MOST_PIECES = 512;

// Enough bits for the few digits a bound needs, and for an f that loses
// digits in its own arithmetic.
inline constexpr slong DERIVATIVE_BOUND_PRECISION = 128;

// The derivative whose maximum bounds the rule's error.
inline int bound_order(Rule rule)
{
    return rule == Rule::simpson ? 4 : 2;
}

struct DerivativeBound {
    int order = 0;
    // max|f^(k)| over [a, b] is at most bound (+inf where no finite bound
    // was found); sampled is the largest |f^(k)| proven at a point, the
    // ends of [a, b] rounded outwards to doubles among them.
    double bound = std::numeric_limits<double>::infinity();
    double sampled = 0.0;
    bool within_factor = false;  // bound <= DERIVATIVE_BOUND_FACTOR * sampled
    // Whether bound and sampled round to the same MAXIMUM_DIGITS digits, so
    // that max|f^(k)| is proven to them; at is the point where |f^(k)| was
    // sampled largest, one of the pieces' ends, and at_end whether it is
    // an end of [a, b] (rounded outwards).
    bool attained = false;
    double at = 0.0;
    bool at_end = false;
    // Where the bound is infinite: the smallest piece without a finite
    // bound, and whether it had one after all, too large for a double
    // (e^x on [0, 800]).
    bool beyond_double = false;
    double unbounded_from = 0.0;
    double unbounded_to = 0.0;
    int pieces = 0;
};

namespace error_bound_detail {

struct Piece {
    double from;
    double to;
    double bound;  // of |f^(k)| over [from, to], rounded up; +inf if none
    bool finite;   // whether Arb's bound was finite, bound aside
};

// k! |f^(k)| over the ball x as an upper (or lower) bound in double, from
// f's series at x; +inf (or 0) where the coefficient is not finite, and
// finite says whether it was.
template <class SeriesIntegrand>
double derivative_magnitude(SeriesIntegrand& f, const arb_t x, int order, bool upper, bool& finite)
{
    const slong precision = ball_precision();
    const Series value = f(series_variable(x));
    arb_t c;
    arf_t magnitude;
    arb_init(c);
    arf_init(magnitude);
    series_coefficient(c, value, order);
    double result = upper ? std::numeric_limits<double>::infinity() : 0.0;
    finite = arb_is_finite(c) != 0;
    if (finite) {
        for (int i = 2; i <= order; ++i) {
            arb_mul_ui(c, c, static_cast<ulong>(i), precision);
        }
        if (upper) {
            arb_get_abs_ubound_arf(magnitude, c, precision);
            result = arf_get_d(magnitude, ARF_RND_CEIL);
        } else {
            arb_get_abs_lbound_arf(magnitude, c, precision);
            result = arf_get_d(magnitude, ARF_RND_FLOOR);
        }
    }
    arf_clear(magnitude);
    arb_clear(c);
    return result;
}

template <class SeriesIntegrand> Piece bound_over(SeriesIntegrand& f, double from, double to, int order)
{
    arb_t x;
    arb_init(x);
    ball_over(x, from, to);
    Piece piece{from, to, 0.0, false};
    piece.bound = derivative_magnitude(f, x, order, true, piece.finite);
    arb_clear(x);
    return piece;
}

template <class SeriesIntegrand> double value_at(SeriesIntegrand& f, double point, int order)
{
    arb_t x;
    arb_init(x);
    arb_set_d(x, point);
    bool finite = false;
    const double value = derivative_magnitude(f, x, order, false, finite);
    arb_clear(x);
    return value;
}

// Whether two magnitudes round to the same significant digits.
inline bool same_digits(double x, double y, int digits)
{
    char x_text[32];
    char y_text[32];
    std::snprintf(x_text, sizeof x_text, "%.*e", digits - 1, x);
    std::snprintf(y_text, sizeof y_text, "%.*e", digits - 1, y);
    return std::strcmp(x_text, y_text) == 0;
}

// Whether piece p is to be halved before q: its bound is larger, or both
// are infinite and only p has none at all, where f^(k) is to blame rather
// than the range of doubles.
inline bool worse(const Piece& p, const Piece& q)
{
    return p.bound > q.bound || (std::isinf(p.bound) && std::isinf(q.bound) && !p.finite && q.finite);
}

}  // namespace error_bound_detail

// The ends of [a, b] outwards to doubles, in either order.
inline void cover_in_doubles(const Ball& a, const Ball& b, double& from, double& to)
{
    arf_t end;
    arf_init(end);
    arb_get_lbound_arf(end, a.real(), ball_precision());
    const double a_low = arf_get_d(end, ARF_RND_FLOOR);
    arb_get_ubound_arf(end, a.real(), ball_precision());
    const double a_high = arf_get_d(end, ARF_RND_CEIL);
    arb_get_lbound_arf(end, b.real(), ball_precision());
    const double b_low = arf_get_d(end, ARF_RND_FLOOR);
    arb_get_ubound_arf(end, b.real(), ball_precision());
    const double b_high = arf_get_d(end, ARF_RND_CEIL);
    arf_clear(end);
    from = a_low < b_low ? a_low : b_low;
    to = a_high > b_high ? a_high : b_high;
}

// max|f^(order)| over [a, b], for f called as Series f(const Series& x)
// with its constants bound (expression/series_literals.hpp).
template <class SeriesIntegrand>
DerivativeBound derivative_bound(SeriesIntegrand&& f, const Ball& a, const Ball& b, int order)
{
    using error_bound_detail::Piece;
    const BallScope scope(DERIVATIVE_BOUND_PRECISION, false);
    const SeriesScope series(order + 1);
    DerivativeBound result;
    result.order = order;
    double from = 0.0;
    double to = 0.0;
    cover_in_doubles(a, b, from, to);
    if (!(from <= to) || !isfinite(a) || !isfinite(b)) {
        return result;  // no interval to bound over: infinite
    }
    std::array<Piece, MOST_PIECES> pieces;
    int count = 1;
    pieces[0] = error_bound_detail::bound_over(f, from, to, order);
    const double at_from = error_bound_detail::value_at(f, from, order);
    const double at_to = error_bound_detail::value_at(f, to, order);
    result.sampled = std::max(at_from, at_to);
    result.at = at_from >= at_to ? from : to;
    for (;;) {
        int worst = 0;
        for (int i = 1; i < count; ++i) {
            if (error_bound_detail::worse(pieces[static_cast<std::size_t>(i)],
                                          pieces[static_cast<std::size_t>(worst)])) {
                worst = i;
            }
        }
        Piece& piece = pieces[static_cast<std::size_t>(worst)];
        result.bound = piece.bound;
        const bool finite = piece.bound < std::numeric_limits<double>::infinity();
        result.within_factor = finite && piece.bound <= DERIVATIVE_BOUND_FACTOR * result.sampled;
        result.attained = finite && error_bound_detail::same_digits(piece.bound, result.sampled, MAXIMUM_DIGITS);
        const bool refined = finite && error_bound_detail::same_digits(piece.bound, result.sampled, REFINED_DIGITS);
        const double middle = piece.from / 2 + piece.to / 2;
        if (refined || count == MOST_PIECES || !(piece.from < middle && middle < piece.to)) {
            result.beyond_double = piece.finite && !result.within_factor;
            result.unbounded_from = piece.from;
            result.unbounded_to = piece.to;
            break;
        }
        const double at_middle = error_bound_detail::value_at(f, middle, order);
        if (at_middle > result.sampled) {
            result.sampled = at_middle;
            result.at = middle;
        }
        // A half's bound is its parent's where its own is larger, so that
        // the largest bound never grows as pieces are halved.
        const double parent = piece.bound;
        Piece& upper = pieces[static_cast<std::size_t>(count)];
        upper = error_bound_detail::bound_over(f, middle, piece.to, order);
        piece = error_bound_detail::bound_over(f, piece.from, middle, order);
        upper.bound = std::min(upper.bound, parent);
        piece.bound = std::min(piece.bound, parent);
        ++count;
    }
    result.pieces = count;
    result.at_end = result.at <= from || result.at >= to;
    if (result.bound < std::numeric_limits<double>::infinity()) {
        result.beyond_double = false;
        result.unbounded_from = 0.0;
        result.unbounded_to = 0.0;
    }
    return result;
}

// f^(order)(x) in a ball, from f's series at x: the term behind a rule's
// leading error, proportional to f^(p-1)(b) - f^(p-1)(a) for a smooth f.
template <class SeriesIntegrand> Ball derivative_at(SeriesIntegrand&& f, const Ball& x, int order)
{
    const BallScope scope(DERIVATIVE_BOUND_PRECISION, false);
    const SeriesScope series(order + 1);
    Ball result;
    const Series value = f(series_variable(x.real()));
    series_coefficient(acb_realref(result.get()), value, order);
    for (int i = 2; i <= order; ++i) {
        arb_mul_ui(acb_realref(result.get()), acb_realref(result.get()), static_cast<ulong>(i), ball_precision());
    }
    return result;
}

// The shape every rule's bound takes here: |rule - integral| <= c (b - a)
// w^p max|f^(p)|, with w = (b - a) / parts, a panel's width or the nodes'
// spacing, and c = numerator / denominator, rounded up to a double; +inf
// where max|f^(p)| has no finite bound. numerator and denominator are
// whole numbers that doubles hold exactly.
struct ErrorTerm {
    int order;  // p
    double numerator;
    double denominator;
    std::int64_t parts;
};

inline double error_term_bound(const ErrorTerm& term, const DerivativeBound& derivative, const Ball& a, const Ball& b)
{
    if (!(derivative.bound < std::numeric_limits<double>::infinity()) || term.parts <= 0) {
        return std::numeric_limits<double>::infinity();
    }
    const BallScope scope(DERIVATIVE_BOUND_PRECISION, false);
    const slong precision = ball_precision();
    const Ball length = abs(b - a);
    const Ball width = length / Ball(static_cast<double>(term.parts));
    Ball power;
    acb_pow_ui(power.get(), width.get(), static_cast<ulong>(term.order), precision);
    const Ball bound = length * power * Ball(derivative.bound) * Ball(term.numerator) / Ball(term.denominator);
    arf_t upper;
    arf_init(upper);
    arb_get_ubound_arf(upper, bound.real(), precision);
    const double result =
        arb_is_finite(bound.real()) ? arf_get_d(upper, ARF_RND_CEIL) : std::numeric_limits<double>::infinity();
    arf_clear(upper);
    return result;
}

// The program's three rules at n: mid-point (b - a) (2h)^2 / 24 over n/2
// panels, trapezoid (b - a) h^2 / 12, Simpson (b - a) h^4 / 180.
inline ErrorTerm composite_error_term(Rule rule, std::int64_t n)
{
    switch (rule) {
    case Rule::midpoint:
        return {2, 1, 24, n / 2};
    case Rule::trapezoidal:
        return {2, 1, 12, n};
    case Rule::simpson:
        break;
    }
    return {4, 1, 180, n};
}

// The proven bound of |rule at n - integral| over [a, b], rounded up to a
// double; +inf where max|f^(k)| has no finite bound. derivative is
// derivative_bound's for bound_order(rule).
inline double composite_error_bound(Rule rule, const DerivativeBound& derivative, const Ball& a, const Ball& b,
                                    std::int64_t n)
{
    return error_term_bound(composite_error_term(rule, n), derivative, a, b);
}

// The page's rules at n (newton_cotes.hpp, gauss_legendre.hpp), each times
// (b - a): the textbook mid-point rule h^2 / 24; the closed Newton-Cotes
// rules of degree 1 to 4, trapezoid h^2 / 12, Simpson 1/3 h^4 / 180, 3/8
// h^4 / 80, Boole 2 h^6 / 945; the mixed scheme, Simpson's on its pairs and
// the 3/8 rule's on its last s sub-intervals, h^4 (4 (n - s) + 9 s) /
// (720 n); and m-point Gauss-Legendre over n panels of width w,
// w^(2m) (m!)^4 / ((2m + 1) ((2m)!)^3).
inline ErrorTerm panel_midpoint_error_term(std::int64_t n)
{
    return {2, 1, 24, n};
}

inline ErrorTerm newton_cotes_error_term(int degree, std::int64_t n)
{
    constexpr ErrorTerm TERMS[] = {{2, 1, 12, 0}, {4, 1, 180, 0}, {4, 1, 80, 0}, {6, 2, 945, 0}};
    ErrorTerm term = TERMS[degree - 1];
    term.parts = n;
    return term;
}

inline ErrorTerm mixed_simpson_error_term(std::int64_t n, std::int64_t three_eighths_segments)
{
    const auto s = static_cast<double>(three_eighths_segments);
    return {4, 4.0 * (static_cast<double>(n) - s) + 9.0 * s, 720.0 * static_cast<double>(n), n};
}

// (m!)^4 and (2m + 1) ((2m)!)^3 are exact in double for m up to 5: the
// largest, 11 (10!)^3, is 2^24 times an odd number below 2^53.
inline ErrorTerm gauss_legendre_error_term(int points, std::int64_t panels)
{
    double factorial = 1.0;
    double twice_factorial = 1.0;
    for (int i = 1; i <= 2 * points; ++i) {
        twice_factorial *= i;
        if (i <= points) {
            factorial *= i;
        }
    }
    return {2 * points, factorial * factorial * factorial * factorial,
            (2.0 * points + 1.0) * twice_factorial * twice_factorial * twice_factorial, panels};
}

}  // namespace quadrature
