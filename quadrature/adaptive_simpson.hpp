// Adaptive Simpson integration of f over [a, b] to a tolerance.
//
// A piece [l, r] with Simpson's value S1 (from f at l, its mid-point m and
// r) is halved: S2 is Simpson's rule on [l, m] plus on [m, r], two new
// values of f. Where |S2 - S1| <= 15 tol the piece is accepted with
// S2 + (S2 - S1) / 15 (S2's error is about (S2 - S1) / 15 for a smooth f,
// and adding it is one Richardson step); otherwise both halves are tried
// again, each with tol / 2. The whole interval starts with the tolerance the
// caller gives, so the accepted pieces' errors add up to about it or less.
//
// Pieces are worked depth first, left half before right, from a stack of
// fixed size: accepted pieces come left to right, each added to a running
// sum in that order, and each handed to `accepted(l, r)` for the explorer.
// Nothing is allocated. Two caps bound the work:
//   depth        a piece halved ADAPTIVE_SIMPSON_MAX_DEPTH times is accepted
//                as it is (a jump in f, or a tolerance below f's rounding);
//   evaluations  once the next halving would pass `most_evaluations`, every
//                piece left is accepted with S1 alone.
// Either cap leaves reached_tolerance false, so the caller can say that the
// value was not made to meet the tolerance.
//
// Mid-points are (r - l) / 2 + l, which cannot overflow where b - a is a
// finite double. Preconditions, checked by assert: a < b, both and b - a
// finite, tolerance >= 0, most_evaluations >= 3.
#pragma once

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace quadrature {

inline constexpr int ADAPTIVE_SIMPSON_MAX_DEPTH = 100;
inline constexpr std::int64_t ADAPTIVE_SIMPSON_MOST_EVALUATIONS = 1 << 20;

struct AdaptiveSimpsonResult {
    double value = 0.0;
    std::int64_t evaluations = 0;  // values of f taken
    std::int64_t pieces = 0;       // pieces accepted
    bool reached_tolerance = true;
    bool depth_capped = false;
    bool evaluations_capped = false;
};

namespace adaptive_simpson_detail {

struct Piece {
    double l, r;
    double fl, fm, fr;
    double whole;  // Simpson's rule on [l, r]
    double tolerance;
    int depth;
};

inline double simpson(double l, double r, double fl, double fm, double fr)
{
    return ((r - l) * ((fl + 4.0 * fm) + fr)) / 6.0;
}

}  // namespace adaptive_simpson_detail

template <class Integrand, class PieceSink>
AdaptiveSimpsonResult adaptive_simpson(Integrand&& f, double a, double b, double tolerance,
                                       std::int64_t most_evaluations, PieceSink&& accepted)
{
    using adaptive_simpson_detail::Piece;
    using adaptive_simpson_detail::simpson;
    assert(std::isfinite(a) && std::isfinite(b) && a < b && std::isfinite(b - a));
    assert(tolerance >= 0.0 && most_evaluations >= 3);

    AdaptiveSimpsonResult result;
    // At most one right half waits at each depth, besides the piece on top.
    std::array<Piece, ADAPTIVE_SIMPSON_MAX_DEPTH + 2> stack;
    std::size_t top = 0;

    const double m = (b - a) / 2.0 + a;
    const double fa = f(a);
    const double fm = f(m);
    const double fb = f(b);
    result.evaluations = 3;
    stack[top++] = {a, b, fa, fm, fb, simpson(a, b, fa, fm, fb), tolerance, 0};

    double sum = 0.0;
    while (top > 0) {
        const Piece piece = stack[--top];
        if (result.evaluations + 2 > most_evaluations) {
            result.evaluations_capped = true;
            sum = piece.whole + sum;
            ++result.pieces;
            accepted(piece.l, piece.r);
            continue;
        }
        const double mid = (piece.r - piece.l) / 2.0 + piece.l;
        const double left_mid = (mid - piece.l) / 2.0 + piece.l;
        const double right_mid = (piece.r - mid) / 2.0 + mid;
        const double f_left_mid = f(left_mid);
        const double f_right_mid = f(right_mid);
        result.evaluations += 2;
        const double left = simpson(piece.l, mid, piece.fl, f_left_mid, piece.fm);
        const double right = simpson(mid, piece.r, piece.fm, f_right_mid, piece.fr);
        const double halves = left + right;
        const double change = halves - piece.whole;
        const bool within = std::fabs(change) <= 15.0 * piece.tolerance;
        if (within || piece.depth >= ADAPTIVE_SIMPSON_MAX_DEPTH) {
            result.depth_capped = result.depth_capped || !within;
            sum = (change / 15.0 + halves) + sum;
            ++result.pieces;
            accepted(piece.l, piece.r);
            continue;
        }
        const double half_tolerance = piece.tolerance / 2.0;
        stack[top++] = {mid, piece.r, piece.fm, f_right_mid, piece.fr, right, half_tolerance, piece.depth + 1};
        stack[top++] = {piece.l, mid, piece.fl, f_left_mid, piece.fm, left, half_tolerance, piece.depth + 1};
    }
    result.value = sum;
    result.reached_tolerance = !result.depth_capped && !result.evaluations_capped;
    return result;
}

// Without a sink and with the default cap on evaluations.
template <class Integrand> AdaptiveSimpsonResult adaptive_simpson(Integrand&& f, double a, double b, double tolerance)
{
    return adaptive_simpson(f, a, b, tolerance, ADAPTIVE_SIMPSON_MOST_EVALUATIONS, [](double, double) {});
}

}  // namespace quadrature
