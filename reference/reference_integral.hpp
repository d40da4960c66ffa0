// The reference integral of a typed f over [a, b] as typed: proven where
// ball arithmetic gives a ball that holds it (ball_integral.hpp), estimated
// and labelled so where it cannot (estimated_integral.hpp): over the ends
// alone where a ball holds the rest, else over the whole; or none, with the
// reason.
//
// A proven integral shows exactly the digits its ball proves, correctly
// rounded, up to REFERENCE_DIGITS. An estimate shows only the digits on
// which two methods agree, above the arithmetic's rounding, and that f's
// values at 50 digits share with f in balls of 256 bits: an f that loses
// digits inside its own arithmetic, such as (1 + 1e-45 x) - 1, loses them
// from the estimate too. Where no digit is settled, the text is 0 only for
// a ball that holds 0, else the ball's midpoint, and `within` says how far
// the integral may lie from it: never "0" for an integral of 0.76.
#pragma once

#include "numbers/ball.hpp"
#include "numbers/ball_digits.hpp"
#include "reference/ball_integral.hpp"
#include "reference/estimated_integral.hpp"
#include "reference/limit_pieces.hpp"
#include "reference/reference_digits.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quadrature {

// The work allowed, in steps of f (expression/program.hpp), so that a long f
// gets fewer evaluations and the reference stays within seconds: a step on
// a 256-bit ball, or in 50 digits, takes about a microsecond natively. Arb's
// integrator may spend 2 million; the estimate's Gauss-Kronrod, 1 million.
inline constexpr std::int64_t BALL_STEPS = 2000000;
inline constexpr slong MOST_BALL_EVALUATIONS = 50000;
inline constexpr std::int64_t KRONROD_STEPS = 1000000;
inline constexpr std::int64_t KRONROD_POINTS = 15;

// Bits asked of the proven integral: REFERENCE_DIGITS and a digit more.
inline constexpr slong REFERENCE_GOAL_BITS = 140;
inline constexpr slong REFERENCE_PRECISION = DEFAULT_BALL_PRECISION;

// An integral whose ball holds 0 at REFERENCE_PRECISION, of an f that is 0
// to that precision at every point sampled, as sin(x)^2 + cos(x)^2 - 1, is
// taken again at ZERO_PRECISION bits: where it is then within
// 2^ZERO_RADIUS_EXPONENT, half the least double, of 0, the integral rounded to double is proven 0.
inline constexpr slong ZERO_PRECISION = 1152;
inline constexpr slong ZERO_RADIUS_EXPONENT = -1075;
// f's values exactly 0 where sampled, as for x - x, ask no tolerance of
// themselves: the integrator is given one below the radius sought.
inline constexpr slong ZERO_TOLERANCE_MARGIN = 8;
inline constexpr slong ZERO_EVALUATION_SHARE = 8;  // of the evaluations allowed

// How many points inside [a, b] where f is not finite the reference splits
// the interval at: one, which costs the work of two references.
inline constexpr int INTERIOR_SPLITS = 1;

enum class ReferenceKind { proven, estimated, none };

enum class NoReference {
    not_real,          // f leaves the reals on [a, b], as sqrt(x) below 0
    not_finite,        // at a point, as 1/x at 0
    grows_too_fast,    // near an end, so that no integral exists
    methods_disagree,  // beyond their estimates
    unsettled,         // not a single digit
};

struct ReferenceIntegral {
    ReferenceKind kind = ReferenceKind::none;
    NoReference why = NoReference::unsettled;
    Ball value;                 // holds the integral where proven; the estimate, widened by its error, where estimated
    int digits = 0;             // significant digits value proves; 0 where it holds 0, or settles no digit
    bool settled = false;       // value proves digits, or holds 0 and is 0 to them beside f's size
    double nearest = 0.0;       // value's midpoint rounded to double: 0 where it holds 0
    double non_finite_x = 0.0;  // where f is not finite, for NoReference::not_finite,
    double non_finite_value = 0.0;  // and its value there: an infinity or NaN
};

namespace reference_detail {

// Between balls and 50 digits in binary, never through a decimal text: f's
// value at a point can be as small as 10^-(4 10^18), whose text Boost's
// reader cannot take. A Real50's mantissa of 168 bits is the sum of four
// doubles, each the rest rounded, exactly.
inline constexpr int MANTISSA_DOUBLES = 4;

// x correctly rounded to 50 digits; 0 or an infinity beyond a Real50's
// exponents.
inline Real50 real50_of(const arf_t x)
{
    if (arf_is_zero(x) || arf_is_nan(x)) {
        return Real50(arf_is_zero(x) ? 0.0 : std::numeric_limits<double>::quiet_NaN());
    }
    if (arf_is_inf(x)) {
        return Real50(arf_sgn(x) * std::numeric_limits<double>::infinity());
    }
    arf_t rest;
    arf_t part;
    fmpz_t exponent;
    arf_init(rest);
    arf_init(part);
    fmpz_init(exponent);
    arf_set_round(rest, x, std::numeric_limits<Real50>::digits, ARF_RND_NEAR);
    arf_frexp(rest, exponent, rest);
    const bool above = fmpz_cmp_si(exponent, std::numeric_limits<Real50>::max_exponent) > 0;
    const bool below = fmpz_cmp_si(exponent, std::numeric_limits<Real50>::min_exponent) < 0;
    Real50 value = 0;
    for (int i = 0; !above && !below && i < MANTISSA_DOUBLES; ++i) {
        const double nearest = arf_get_d(rest, ARF_RND_NEAR);
        value += nearest;
        arf_set_d(part, nearest);
        arf_sub(rest, rest, part, ARF_PREC_EXACT, ARF_RND_DOWN);
    }
    const slong shift = above || below ? 0 : fmpz_get_si(exponent);
    const int sign = arf_sgn(x);
    arf_clear(rest);
    arf_clear(part);
    fmpz_clear(exponent);
    if (above || below) {
        return Real50(above ? sign * std::numeric_limits<double>::infinity() : 0.0);
    }
    return ldexp(value, static_cast<int>(shift));
}

// x exactly, for a finite x.
inline void arf_of(arf_t out, const Real50& x)
{
    int exponent = 0;
    Real50 rest = frexp(x, &exponent);
    arf_t part;
    arf_init(part);
    arf_zero(out);
    for (int i = 0; i < MANTISSA_DOUBLES; ++i) {
        const double nearest = rest.convert_to<double>();
        arf_set_d(part, nearest);
        arf_add(out, out, part, ARF_PREC_EXACT, ARF_RND_DOWN);
        rest -= nearest;
    }
    arf_mul_2exp_si(out, out, exponent);
    arf_clear(part);
}

inline Real50 to_real50(const arb_t x)
{
    return real50_of(arb_midref(x));
}

// x as a ball, widened by radius, rounded up.
inline Ball to_ball(const Real50& x, const Real50& radius)
{
    Ball ball;
    if (!isfinite(x) || !isfinite(radius)) {
        arb_indeterminate(ball.real());
        return ball;
    }
    arf_of(arb_midref(ball.real()), x);
    arf_t width;
    mag_t error;
    arf_init(width);
    mag_init(error);
    arf_of(width, radius);
    arf_get_mag(error, width);
    arb_add_error_mag(ball.real(), error);
    mag_clear(error);
    arf_clear(width);
    return ball;
}

// The significant digits f keeps at 50 digits, at points across (a, b), the
// ends' neighbourhoods included: no more than its values there share with
// its balls at REFERENCE_PRECISION, and no more than those balls keep, less
// the digits that precision carries beyond 50. A ball that holds 0 but is
// not 0 keeps no digit.
template <class IntegrandBall, class Integrand50>
int digits_f_keeps(IntegrandBall& f_ball, Integrand50& f50, const Ball& a, const Ball& b)
{
    constexpr double POINTS[] = {1e-30, 1e-12, 1e-4, 0.1, 0.25, 0.5, 0.75, 0.9, 1 - 1e-4, 1 - 1e-12};
    // 256 bits carry 77 digits: 27 beyond 50.
    const Real50 digits_beyond_50("1e27");
    const BallScope scope(REFERENCE_PRECISION, false);
    Real50 worst = 0;
    using std::fabs;
    for (const double t : POINTS) {
        const Ball x = a + (b - a) * Ball(t);
        const Ball exact = f_ball(x);
        if (!isfinite(exact) || acb_is_zero(exact.get())) {
            continue;
        }
        arf_t size;
        arf_init(size);
        arb_get_abs_ubound_arf(size, exact.real(), REFERENCE_PRECISION);
        const bool below_range = real50_of(size) == 0;
        arf_clear(size);
        if (below_range) {
            continue;  // all of the ball below a Real50's range, as below: 50 digits lose nothing there
        }
        if (arb_contains_zero(exact.real())) {
            return 0;
        }
        const Real50 midpoint = to_real50(exact.real());
        if (midpoint == 0) {
            continue;  // below a Real50's range, as in 50 digits: no digit of the integral is there to lose
        }
        arf_t width;
        arf_init(width);
        arf_set_mag(width, arb_radref(exact.real()));
        const Real50 radius = real50_of(width);
        arf_clear(width);
        const Real50 gap = fabs(f50(to_real50(x.real())) - midpoint) / fabs(midpoint);
        const Real50 lost = radius / fabs(midpoint) * digits_beyond_50;
        worst = std::max({worst, gap, lost});
    }
    using std::floor;
    using std::log10;
    if (worst == 0) {
        return REFERENCE_DIGITS;
    }
    const Real50 digits = floor(-log10(worst));
    return isfinite(digits) ? static_cast<int>(std::max(digits.convert_to<double>(), -1.0)) : 0;
}

// Whether value, a ball that holds 0, is 0 to digits beside the size of f:
// its radius below that many digits of the largest |f| sampled times the
// length, as for sin x on [-1, 1].
template <class IntegrandBall>
bool within_zero(const Ball& value, IntegrandBall& f_ball, const Ball& a, const Ball& b, int digits)
{
    const BallScope scope(REFERENCE_PRECISION, false);
    mag_t size;
    mag_init(size);
    absolute_tolerance(size, f_ball, a, b - a, 0);
    mag_t power;
    mag_init(power);
    mag_set_ui(power, 10);
    mag_pow_ui_lower(power, power, static_cast<ulong>(digits));
    mag_div(size, size, power);
    const bool within = mag_cmp(arb_radref(value.real()), size) <= 0;
    mag_clear(size);
    mag_clear(power);
    return within;
}

// What value settles, trusted to most_digits: the digits it proves; else,
// where it holds 0, whether it is 0 to those digits beside f's size.
template <class IntegrandBall>
void show(ReferenceIntegral& result, int most_digits, IntegrandBall& f_ball, const Ball& a, const Ball& b)
{
    const arb_srcptr value = result.value.real();
    result.digits = proven_digits(value, most_digits);
    const bool zero = result.digits == 0 && arb_contains_zero(value);
    result.settled = result.digits > 0 || (zero && within_zero(result.value, f_ball, a, b, most_digits));
    result.nearest = zero ? 0.0 : arf_get_d(arb_midref(value), ARF_RND_NEAR);
}

}  // namespace reference_detail

// The most bits that f in balls at a distance from an end may take: to
// keep every bit of the distance beside the end (1e-1000 beside 1 needs
// about 3,300) and to fix DISTANCE_ACCURACY_BITS of a value that cancels,
// as log(cos x) beside 0 does.
inline constexpr slong MOST_DISTANCE_BITS = 8192;
inline constexpr slong DISTANCE_ACCURACY_BITS = 150;

// f at the distance delta inside the interval from end (towards larger x
// for direction 1, smaller for -1), in balls at x = end + delta or end -
// delta exactly, so that f sees the distance itself, as (x - 1)^-0.5
// beside 1 must: its value the ball's midpoint, once the ball fixes
// DISTANCE_ACCURACY_BITS of it, the bits doubled until it does; NaN where
// it does not within MOST_DISTANCE_BITS, or f is not real there.
template <class IntegrandBall> auto at_distance(IntegrandBall& f_ball, const Ball& end, int direction)
{
    return [&f_ball, &end, direction](const Real50& delta) -> Real50 {
        Ball distance;
        reference_detail::arf_of(arb_midref(distance.real()), delta);
        slong bits = REFERENCE_PRECISION;
        if (!arf_is_zero(arb_midref(end.real())) && !arf_is_zero(arb_midref(distance.real()))) {
            const slong gap = arf_abs_bound_lt_2exp_si(arb_midref(end.real())) -
                              arf_abs_bound_lt_2exp_si(arb_midref(distance.real()));
            bits += std::max<slong>(gap + 2, 0);
        }
        for (; bits <= MOST_DISTANCE_BITS; bits *= 2) {
            const BallScope scope(bits, false);
            Ball x;
            acb_get_mid(x.get(), end.get());
            x = direction > 0 ? x + distance : x - distance;
            const Ball value = f_ball(x);
            if (acb_is_exact(value.get()) ||
                (isfinite(value) && arb_rel_accuracy_bits(value.real()) >= DISTANCE_ACCURACY_BITS)) {
                return arb_is_zero(value.imaginary()) ? reference_detail::to_real50(value.real())
                                                      : Real50(std::numeric_limits<double>::quiet_NaN());
            }
            if (isfinite(value) && !arb_contains_zero(value.imaginary())) {
                break;  // not real: no precision makes it so
            }
        }
        return Real50(std::numeric_limits<double>::quiet_NaN());
    };
}

namespace reference_detail {

// An end that is a ball, as pi/2, leaves unseen the integral within twice
// its radius of its midpoint, which the end pieces take for the end
// (estimated_detail::unseen_below); none for an exact end.
template <class Distance> Real50 unseen_beside(Distance& g, const Ball& end, const Real50& d)
{
    if (acb_is_exact(end.get())) {
        return Real50(0);
    }
    arf_t radius;
    arf_init(radius);
    arf_set_mag(radius, arb_radref(end.real()));
    const Real50 r = 2 * real50_of(radius);
    arf_clear(radius);
    return estimated_detail::unseen_below(g, r, d);
}

// Where no ball holds the whole integral, as where f is unbounded at an
// end, one often holds all but the ends: the integral over [a + d, b - d],
// d = 2^-END_PIECE_BITS of the length, on which f is bounded. Only the two
// end pieces are then estimated, so that a peak inside, which both methods
// of the estimate may miss beside a singular end, is proven rather than
// missed, and the estimate's error is of pieces far smaller than the whole.
// Each end piece is estimated from f in balls at distances from its end
// (at_distance), so that no digit is lost to the rounding of x beside it.
// False where the interior has no finite ball or an end piece no estimate;
// else the whole as an estimate: the interior's midpoint and the ends'
// values, within the interior's radius and the ends' errors.
inline constexpr int END_PIECE_BITS = 64;

template <class IntegrandBall>
bool estimate_ends_prove_interior(EstimatedIntegral& whole, IntegrandBall& f_ball, const Ball& a, const Ball& b,
                                  const Real50& lower, const Real50& upper, const BallIntegralSettings& settings)
{
    using std::fabs;
    const Real50 d = ldexp(upper - lower, -END_PIECE_BITS);
    const Real50 inner_lower = lower + d;
    const Real50 inner_upper = upper - d;
    if (!(lower < inner_lower && inner_lower < inner_upper && inner_upper < upper)) {
        return false;
    }
    Ball interior;
    ball_integral(interior, f_ball, to_ball(inner_lower, 0), to_ball(inner_upper, 0), settings);
    if (!isfinite(interior) || !arb_contains_zero(interior.imaginary())) {
        return false;
    }
    const Real50 end_zone = (upper - lower) * Real50(END_ZONE);
    auto from_a = at_distance(f_ball, a, 1);
    auto from_b = at_distance(f_ball, b, -1);
    const EstimatedIntegral left = estimated_from_end(from_a, d, end_zone);
    const EstimatedIntegral right = estimated_from_end(from_b, d, end_zone);
    for (const EstimatedIntegral* end : {&left, &right}) {
        if (end->trusted_digits == 0 || !isfinite(end->value)) {
            return false;
        }
    }
    whole.f_in_balls = true;
    arf_t radius;
    arf_init(radius);
    arf_set_mag(radius, arb_radref(interior.real()));
    const Real50 interior_value = to_real50(interior.real());
    whole.value = interior_value + left.value + right.value;
    whole.error_estimate = real50_of(radius) + left.error_estimate + right.error_estimate +
                           unseen_beside(from_a, a, d) + unseen_beside(from_b, b, d);
    arf_clear(radius);
    // The pieces' sizes, a lower bound of the integral of |f|: an integral
    // of 0 is claimed only where the error is small beside them.
    const Real50 scale = fabs(interior_value) + fabs(left.value) + fabs(right.value);
    whole.trusted_digits = trusted_digits(whole.value, whole.error_estimate, scale);
    if (whole.trusted_digits > 0 && fabs(whole.value) <= whole.error_estimate) {
        whole.value = 0;
    }
    return isfinite(whole.value) && isfinite(whole.error_estimate);
}

// Whether every value of f sampled across [a, b] is a ball that holds 0.
template <class IntegrandBall> bool zero_where_sampled(IntegrandBall& f_ball, const Ball& a, const Ball& b)
{
    constexpr int SAMPLES = 16;
    const BallScope scope(REFERENCE_PRECISION, false);
    for (int i = 0; i < SAMPLES; ++i) {
        const Ball value = f_ball(a + (b - a) * Ball((2 * i + 1) / (2.0 * SAMPLES)));
        if (!isfinite(value) || !acb_contains_zero(value.get())) {
            return false;
        }
    }
    return true;
}

// The integral of an f that is 0 where sampled, proven 0 to the doubles
// (ZERO_PRECISION): false, and nothing changed, where it is not.
template <class IntegrandBall>
bool proven_zero(ReferenceIntegral& result, IntegrandBall& f_ball, const Ball& a, const Ball& b, slong evaluation_limit)
{
    if (!zero_where_sampled(f_ball, a, b)) {
        return false;
    }
    Ball value;
    ball_integral(
        value, f_ball, a, b,
        {REFERENCE_GOAL_BITS, ZERO_PRECISION, evaluation_limit, ZERO_RADIUS_EXPONENT - ZERO_TOLERANCE_MARGIN});
    mag_t most;
    mag_init(most);
    mag_set_ui_2exp_si(most, 1, ZERO_RADIUS_EXPONENT);
    const bool zero = isfinite(value) && acb_contains_zero(value.get()) && mag_cmp(arb_radref(value.real()), most) < 0;
    mag_clear(most);
    if (zero) {
        arb_zero(acb_imagref(value.get()));
        result.value = value;
        show(result, REFERENCE_DIGITS, f_ball, a, b);  // "0", within the ball's radius
        result.settled = true;                         // beside the doubles, whatever f's size
    }
    return zero;
}

}  // namespace reference_detail

// The integral of f over [a, b], a sum of parts, from the parts' integrals
// (a part subtracted given with its value negated): proven where each part
// is. A proven part claims its ball; an estimated one no more than its
// digits, which the rounding of f in 50 digits caps below what its error
// estimate says: its ball widened by half a unit of its last digit, taken
// a decade high, since the decade of a midpoint is known to within one.
// False, and nothing changed, where a part has no settled integral, an
// estimated one settles only a 0, or the sum settles nothing.
template <class IntegrandBall>
bool sum_of_parts(ReferenceIntegral& result, const ReferenceIntegral* parts, std::size_t count, IntegrandBall& f_ball,
                  const Ball& a, const Ball& b)
{
    const BallScope scope(REFERENCE_PRECISION, false);
    Ball sum(0);
    bool proven = true;
    for (std::size_t i = 0; i < count; ++i) {
        const ReferenceIntegral& part = parts[i];
        if (part.kind == ReferenceKind::none || !part.settled ||
            (part.kind == ReferenceKind::estimated && part.digits == 0)) {
            return false;
        }
        Ball trusted = part.value;
        if (part.kind == ReferenceKind::estimated) {
            arb_t decade;
            arb_init(decade);
            arb_abs(decade, part.value.real());
            arb_log_base_ui(decade, decade, 10, REFERENCE_PRECISION);
            const slong first = arf_get_si(arb_midref(decade), ARF_RND_FLOOR) + 1;
            arb_clear(decade);
            Ball unit(10);
            acb_pow_si(unit.get(), unit.get(), first - part.digits + 1, REFERENCE_PRECISION);
            mag_t half;
            mag_init(half);
            arb_get_mag(half, unit.real());
            mag_mul_2exp_si(half, half, -1);
            arb_add_error_mag(acb_realref(trusted.get()), half);
            mag_clear(half);
        }
        sum = sum + trusted;
        proven = proven && part.kind == ReferenceKind::proven;
    }
    ReferenceIntegral whole;
    whole.kind = proven ? ReferenceKind::proven : ReferenceKind::estimated;
    whole.value = sum;
    reference_detail::show(whole, REFERENCE_DIGITS, f_ball, a, b);
    if (whole.settled) {
        result = whole;
    }
    return whole.settled;
}

namespace reference_detail {

template <class IntegrandBall, class Integrand50, class IntegrandLimit>
ReferenceIntegral reference_over(IntegrandBall& f_ball, Integrand50& f50, IntegrandLimit& f_limit, const Ball& a,
                                 const Ball& b, std::int64_t steps_of_f, int splits_left);

// Where f is 0/0 at an exact end, or at the point inside given, the
// integral proven with f's limit taken there (limit_pieces.hpp): false,
// and nothing changed, where no such point has a limit or the rest no ball.
template <class IntegrandBall, class IntegrandLimit>
bool proven_with_limits(ReferenceIntegral& result, IntegrandBall& f_ball, IntegrandLimit& f_limit, const Ball& a,
                        const Ball& b, const Real50* inside, const BallIntegralSettings& settings)
{
    const BallScope scope(REFERENCE_PRECISION, false);
    std::array<Ball, MOST_LIMIT_POINTS> points;
    std::size_t count = 0;
    const auto not_finite_at = [&f_ball](const Ball& end) { return acb_is_exact(end.get()) && !isfinite(f_ball(end)); };
    if (not_finite_at(a)) {
        points[count++] = a;
    }
    if (inside != nullptr) {
        points[count++] = to_ball(*inside, 0);
    }
    if (not_finite_at(b)) {
        points[count++] = b;
    }
    Ball value;
    if (count == 0 || !integral_with_limits(value, f_ball, f_limit, a, b, points, count, settings) ||
        !arb_contains_zero(value.imaginary())) {
        return false;
    }
    arb_zero(acb_imagref(value.get()));
    ReferenceIntegral proven;
    proven.kind = ReferenceKind::proven;
    proven.value = value;
    show(proven, REFERENCE_DIGITS, f_ball, a, b);
    if (proven.settled) {
        result = proven;
    }
    return proven.settled;
}

// Where f is not finite at a point x inside, as sin(x)/x at 0 on [-1, 1]
// or log|x - 0.5| at 0.5, the integral may still exist: it is the sum of
// the integrals on either side, each with x for an end, which the methods
// for ends take (sum_of_parts). False, and nothing changed, where either
// side has no settled integral, or an estimated side settles only a 0.
template <class IntegrandBall, class Integrand50, class IntegrandLimit>
bool sum_of_sides(ReferenceIntegral& result, IntegrandBall& f_ball, Integrand50& f50, IntegrandLimit& f_limit,
                  const Ball& a, const Ball& b, const Real50& x, std::int64_t steps_of_f, int splits_left)
{
    const Ball point = to_ball(x, 0);
    const ReferenceIntegral sides[] = {reference_over(f_ball, f50, f_limit, a, point, steps_of_f, splits_left),
                                       reference_over(f_ball, f50, f_limit, point, b, steps_of_f, splits_left)};
    return sum_of_parts(result, sides, 2, f_ball, a, b);
}

}  // namespace reference_detail

// f_ball(Ball), f50(Real50) and f_limit(LimitSeries) are one f in three
// arithmetics, of steps_of_f steps each; a and b are the ends as typed, in
// balls.
template <class IntegrandBall, class Integrand50, class IntegrandLimit>
ReferenceIntegral reference_integral(IntegrandBall&& f_ball, Integrand50&& f50, IntegrandLimit&& f_limit, const Ball& a,
                                     const Ball& b, std::int64_t steps_of_f)
{
    return reference_detail::reference_over(f_ball, f50, f_limit, a, b, steps_of_f, INTERIOR_SPLITS);
}

// The reference over [a, b], splitting it at a point inside where f is not
// finite up to splits_left times.
template <class IntegrandBall, class Integrand50, class IntegrandLimit>
ReferenceIntegral reference_detail::reference_over(IntegrandBall& f_ball, Integrand50& f50, IntegrandLimit& f_limit,
                                                   const Ball& a, const Ball& b, std::int64_t steps_of_f,
                                                   int splits_left)
{
    const std::int64_t steps = std::max<std::int64_t>(steps_of_f, 1);
    const slong evaluation_limit = std::min<slong>(MOST_BALL_EVALUATIONS, BALL_STEPS / steps);
    const auto most_panels = static_cast<std::size_t>(KRONROD_STEPS / (KRONROD_POINTS * steps));
    ReferenceIntegral result;
    const BallIntegralSettings settings{REFERENCE_GOAL_BITS, REFERENCE_PRECISION, evaluation_limit};
    const bool met_goal = ball_integral(result.value, f_ball, a, b, settings);
    (void)met_goal;  // a ball short of the goal still proves its digits
    // A proven ball that settles no digit still holds the integral: an
    // estimate outside it is wrong.
    Ball enclosure;
    bool enclosed = false;
    if (isfinite(result.value)) {
        if (!arb_contains_zero(result.value.imaginary())) {
            result.why = NoReference::not_real;
            return result;
        }
        arb_zero(acb_imagref(result.value.get()));  // 0 within its radius: f is real
        result.kind = ReferenceKind::proven;
        reference_detail::show(result, REFERENCE_DIGITS, f_ball, a, b);
        if (result.settled) {
            return result;
        }
        if (arb_contains_zero(result.value.real()) &&
            reference_detail::proven_zero(result, f_ball, a, b, evaluation_limit / ZERO_EVALUATION_SHARE)) {
            return result;
        }
        enclosure = result.value;
        enclosed = true;
    } else if (reference_detail::proven_with_limits(result, f_ball, f_limit, a, b, nullptr, settings)) {
        return result;
    }
    const Real50 lower = reference_detail::to_real50(a.real());
    const Real50 upper = reference_detail::to_real50(b.real());
    // A point inside where f has no ball, the estimate's nodes may miss
    // where f in 50 digits is finite beside it, as e^(-1/x^2) at 0 or
    // sin(x)/x at 0 on [-1, 2]: 0 and the midpoint are tried first, as the
    // points a student's f most often has them at.
    if (!enclosed) {
        for (const Real50& x : {Real50(0), (lower + upper) / 2}) {
            if (!(lower < x && x < upper)) {
                continue;
            }
            const BallScope scope(REFERENCE_PRECISION, false);
            if (!isfinite(f_ball(reference_detail::to_ball(x, 0))) &&
                (reference_detail::proven_with_limits(result, f_ball, f_limit, a, b, &x, settings) ||
                 (splits_left > 0 && reference_detail::sum_of_sides(result, f_ball, f50, f_limit, a, b, x, steps_of_f,
                                                                    splits_left - 1)))) {
                return result;
            }
        }
    }
    EstimatedIntegral estimate;
    if (enclosed || !reference_detail::estimate_ends_prove_interior(estimate, f_ball, a, b, lower, upper, settings)) {
        estimate = estimated_integral(f50, lower, upper, most_panels);
    }
    result.kind = ReferenceKind::none;
    if (estimate.non_finite.found) {
        const Real50& x = estimate.non_finite.x;
        if (lower < x && x < upper &&
            (reference_detail::proven_with_limits(result, f_ball, f_limit, a, b, &x, settings) ||
             (splits_left > 0 &&
              reference_detail::sum_of_sides(result, f_ball, f50, f_limit, a, b, x, steps_of_f, splits_left - 1)))) {
            return result;
        }
        // NaN in 50 digits is often f leaving the reals, as x^(1/3) below 0
        // or asin(2x) beyond 1/2 do: where f in balls is complex there, that
        // is the cause.
        const BallScope scope(REFERENCE_PRECISION, false);
        const Ball there = f_ball(reference_detail::to_ball(x, 0));
        if (isfinite(there) && !arb_contains_zero(there.imaginary())) {
            result.why = NoReference::not_real;
            return result;
        }
        result.why = NoReference::not_finite;
        result.non_finite_x = x.template convert_to<double>();
        result.non_finite_value = estimate.non_finite.value.template convert_to<double>();
        return result;
    }
    if (estimate.grows_too_fast || estimate.methods_disagree || estimate.trusted_digits == 0) {
        // A proven ball says the integral exists: f's growth at an end, as
        // 50 digits saw it, is then their rounding, as for sin(x)^2 +
        // cos(x)^2 - 1.
        result.why = estimate.grows_too_fast && !enclosed ? NoReference::grows_too_fast
                     : estimate.methods_disagree          ? NoReference::methods_disagree
                                                          : NoReference::unsettled;
        return result;
    }
    // Where f was taken in balls alone, no digit of it is lost to 50 digits.
    const int most = estimate.f_in_balls
                         ? estimate.trusted_digits
                         : std::min(estimate.trusted_digits, reference_detail::digits_f_keeps(f_ball, f50, a, b) - 1);
    if (most <= 0) {
        result.why = NoReference::unsettled;
        return result;
    }
    const BallScope scope(REFERENCE_PRECISION, false);
    result.value = reference_detail::to_ball(estimate.value, estimate.error_estimate);
    // 0 with no error is every value of f taken being 0, as where a peak
    // narrower than the nodes' spacing is missed: it supports no claim.
    const bool saw_nothing = estimate.value == 0 && estimate.error_estimate == 0;
    if (saw_nothing || (enclosed && !acb_overlaps(result.value.get(), enclosure.get()))) {
        result.why = saw_nothing ? NoReference::unsettled : NoReference::methods_disagree;
        return result;
    }
    result.kind = ReferenceKind::estimated;
    reference_detail::show(result, most, f_ball, a, b);
    return result;
}

}  // namespace quadrature
