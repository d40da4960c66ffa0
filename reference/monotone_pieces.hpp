// Where f is monotone, proven: f' over a whole piece [from, to] from f on
// the piece's Taylor series (series.hpp), as error_bounds.hpp bounds
// f^(k). A piece on which f' >= 0 everywhere is non-decreasing, one on
// which f' <= 0 non-increasing. Where f' is 0 at an end of the piece (x^2
// at 0), no enclosure of f' over the piece keeps one sign, so f'' is asked
// too: where it has one sign, f' is monotone on the piece, its extremes are
// f' at the ends, taken at those points alone. Where neither settles it, the
// piece is halved, up to a number of pieces, and f is proven monotone only
// where every piece agrees. Not proven, though true: where f' and f'' are
// both 0 at a point (x^3 at 0), or f' is unbounded there (sqrt(x) at 0).
//
// For the Riemann sums (riemann_sums.hpp): where f is monotone, left and
// right sums bracket the integral, and the end-point lower and upper sums
// are the lower and upper sums themselves.
#pragma once

#include "reference/error_bounds.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace quadrature {

// Proven directions, as bits: both where f' is 0 throughout (f constant).
inline constexpr int NON_DECREASING = 1;
inline constexpr int NON_INCREASING = 2;

namespace monotone_detail {

inline int signs(const arb_t c)
{
    return (arb_is_nonnegative(c) ? NON_DECREASING : 0) | (arb_is_nonpositive(c) ? NON_INCREASING : 0);
}

// f' (order 1) or f''/2 (order 2) over the ball x.
template <class SeriesIntegrand> void coefficient_over(SeriesIntegrand& f, const arb_t x, int order, arb_t c)
{
    const Series value = f(series_variable(x));
    series_coefficient(c, value, order);
}

template <class SeriesIntegrand> int slope_directions(SeriesIntegrand& f, double from, double to)
{
    arb_t x;
    arb_t c;
    arb_init(x);
    arb_init(c);
    ball_over(x, from, to);
    coefficient_over(f, x, 1, c);
    int directions = signs(c);
    if (directions == 0) {
        coefficient_over(f, x, 2, c);
        const int bending = signs(c);  // NON_DECREASING: f' rises over the piece
        if (bending != 0) {
            // f' is least at the end where it starts from if it rises, and
            // greatest there if it falls.
            arb_set_d(x, bending & NON_DECREASING ? from : to);
            coefficient_over(f, x, 1, c);
            directions |= signs(c) & NON_DECREASING;
            arb_set_d(x, bending & NON_DECREASING ? to : from);
            coefficient_over(f, x, 1, c);
            directions |= signs(c) & NON_INCREASING;
        }
    }
    arb_clear(c);
    arb_clear(x);
    return directions;
}

}  // namespace monotone_detail

// The directions in which f is proven monotone on [from, to] (from <= to,
// doubles), halving pieces whose slope has no sign, up to most_pieces
// pieces (at most MOST_PIECES): 0 where none is proven.
template <class SeriesIntegrand> int monotone_directions(SeriesIntegrand&& f, double from, double to, int most_pieces)
{
    struct Piece {
        double from;
        double to;
    };
    const BallScope scope(DERIVATIVE_BOUND_PRECISION, false);
    const SeriesScope series(3);
    std::array<Piece, MOST_PIECES> pending;
    std::size_t count = 1;
    int pieces = 1;
    int directions = NON_DECREASING | NON_INCREASING;
    pending[0] = {from, to};
    while (count > 0) {
        const Piece piece = pending[--count];
        const int found = monotone_detail::slope_directions(f, piece.from, piece.to);
        if (found != 0) {
            directions &= found;
            if (directions == 0) {
                return 0;  // rising on one piece, falling on another
            }
            continue;
        }
        const double middle = piece.from / 2 + piece.to / 2;
        if (pieces >= most_pieces || pieces >= MOST_PIECES || !(piece.from < middle && middle < piece.to)) {
            return 0;
        }
        pending[count++] = {middle, piece.to};
        pending[count++] = {piece.from, middle};
        ++pieces;
    }
    return directions;
}

// Pieces enough to prove a panel monotone that a turning point of f only
// nears.
inline constexpr int PANEL_PIECES = 64;

struct MonotonePanels {
    int whole = 0;            // the directions proven over all of [from, to]
    std::int64_t proven = 0;  // the panels f is proven monotone on
};

// Where f is proven monotone for a sum of n panels over [a, b] in doubles,
// stepped as the Riemann sums step them: over [from, to], which holds
// [a, b] (and the interval as typed, which the integral takes), and on how
// many of the n panels between the sums' nodes.
template <class SeriesIntegrand>
MonotonePanels monotone_panels(SeriesIntegrand&& f, double from, double to, double a, double b, std::int64_t n)
{
    MonotonePanels result;
    result.whole = monotone_directions(f, from, to, MOST_PIECES);
    const double h = (b - a) / static_cast<double>(n);
    double x = a;
    for (std::int64_t i = 1; i <= n; ++i) {
        const double next = i == n ? b : x + h;
        result.proven += result.whole != 0 || monotone_directions(f, x, next, PANEL_PIECES) != 0 ? 1 : 0;
        x = x + h;
    }
    return result;
}

}  // namespace quadrature
