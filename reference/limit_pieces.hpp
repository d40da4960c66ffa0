// The integral of f proven where f is 0/0 at an end or a point inside, as
// sin(x)/x at 0 or (x^2 - 1)/(x - 1) at 1, a point that a ball names
// exactly: no ball of x around it gives f a finite ball, yet f has a limit
// there. Around each such point p, the piece [p - d, p + d] within [a, b]
// is its length times f's enclosure over it with the limit at p taken
// (numbers/limit_series.hpp); the rest, where f is analytic, is proven in
// balls (ball_integral.hpp).
//
// f_limit is called as LimitSeries f_limit(const LimitSeries& x).
#pragma once

#include "numbers/limit_series.hpp"
#include "reference/ball_integral.hpp"

#include <algorithm>
#include <array>

namespace quadrature {

// d = 2^-LIMIT_PIECE_BITS of the length: f varies by about f' d over the
// piece, so that the piece's ball is of width about f' d^2, below 2^-140 of
// the length squared.
inline constexpr slong LIMIT_PIECE_BITS = 80;
// The coefficients carried: a quotient that vanishes to order 5 at p, as
// (sin x - x + x^3/6)/x^5, still cancels.
inline constexpr slong LIMIT_SERIES_LENGTH = 6;
// The ends and one point inside.
inline constexpr std::size_t MOST_LIMIT_POINTS = 3;

// f's enclosure over the ball [from, to], with its limit at the exact point
// p, which that ball holds; not finite where f has none there.
template <class IntegrandLimit>
Ball limit_enclosure(IntegrandLimit& f_limit, const Ball& point, const Ball& from, const Ball& to)
{
    const SeriesScope scope(LIMIT_SERIES_LENGTH);
    Ball around;
    arb_union(around.real(), from.real(), to.real(), ball_precision());
    const LimitSeries value = f_limit(limit_variable(point.real(), around.real()));
    Ball result;
    limit_value(result.real(), value);
    return result;
}

// A ball that holds f's limit at the exact point p from the side given
// (1 from above, -1 from below, 0 both): f's enclosure over a ball of
// LIMIT_BALL_BITS beside p, not over p alone, for at p alone a series
// can show exact zeros where f has no derivative (the 0 times NaN of a
// product, as in sqrt(x)^2 at 0), which a ball around p exposes. Not
// finite where f has none.
inline constexpr slong LIMIT_BALL_BITS = 100;

template <class IntegrandLimit> Ball limit_at(IntegrandLimit& f_limit, const Ball& point, int side)
{
    Ball r = point;
    if (!acb_is_zero(r.get())) {
        acb_get_mid(r.get(), r.get());
        arb_abs(r.real(), r.real());
        arb_max(r.real(), r.real(), Ball(1).real(), ball_precision());
    } else {
        r = Ball(1);
    }
    acb_mul_2exp_si(r.get(), r.get(), -LIMIT_BALL_BITS);
    return limit_enclosure(f_limit, point, side <= 0 ? point - r : point, side >= 0 ? point + r : point);
}

// The integral over [a, b] where f is 0/0 at the exact points given, in
// increasing order within [a, b]: each point's piece by its limit, the rest
// in balls. False where a piece has no finite enclosure or the rest no
// finite ball.
template <class IntegrandBall, class IntegrandLimit>
bool integral_with_limits(Ball& result, IntegrandBall& f_ball, IntegrandLimit& f_limit, const Ball& a, const Ball& b,
                          const std::array<Ball, MOST_LIMIT_POINTS>& points, std::size_t count,
                          const BallIntegralSettings& settings)
{
    const BallScope scope(settings.precision, false);
    Ball d = b - a;
    acb_mul_2exp_si(d.get(), d.get(), -LIMIT_PIECE_BITS);
    acb_get_mid(d.get(), d.get());
    // Each piece first: where one has no limit, no stretch is integrated.
    std::array<Ball, MOST_LIMIT_POINTS> lower;
    std::array<Ball, MOST_LIMIT_POINTS> upper;
    Ball sum(0);
    for (std::size_t i = 0; i < count; ++i) {
        const Ball& p = points[i];
        lower[i] = acb_equal(p.get(), a.get()) != 0 ? p : p - d;
        upper[i] = acb_equal(p.get(), b.get()) != 0 ? p : p + d;
        sum = sum + limit_enclosure(f_limit, p, lower[i], upper[i]) * (upper[i] - lower[i]);
        if (!isfinite(sum)) {
            return false;
        }
    }
    Ball from = a;  // where the stretch in balls before the next piece starts
    for (std::size_t i = 0; i < count; ++i) {
        if (acb_equal(from.get(), lower[i].get()) == 0) {
            Ball stretch;
            ball_integral(stretch, f_ball, from, lower[i], settings);
            sum = sum + stretch;
        }
        from = upper[i];
    }
    if (acb_equal(from.get(), b.get()) == 0) {
        Ball stretch;
        ball_integral(stretch, f_ball, from, b, settings);
        sum = sum + stretch;
    }
    if (!isfinite(sum)) {
        return false;
    }
    result = sum;
    return true;
}

}  // namespace quadrature
