// An estimate of the integral of a typed f, for where ball arithmetic
// (ball_integral.hpp) proves nothing: an f unbounded at an end, such as
// 1/sqrt(x), or 0/0 at a point, as sin(x)/x at 0. Two independent methods in
// 50-digit arithmetic, Boost.Math's tanh-sinh and adaptive Gauss-Kronrod
// (adaptive_kronrod.hpp), and only the digits on which both agree, that the
// smaller of their error estimates supports, and that lie above the
// arithmetic's own rounding of the integral of |f|. The caller labels them as
// estimated and checks f against itself at a second precision.
//
// Tanh-sinh never samples the ends themselves and crowds its points towards
// them, so it converges fast for f analytic inside (a, b), also with end
// singularities. Where its points lie so close to an end that 50 digits
// round them onto it (x - 1 near x = 1), f there is not used: an integral
// that exists has nothing left there that 50 digits show. Where the caller
// can take f at a distance from an end itself, in balls, a piece beside
// that end is estimated by estimated_from_end below instead, whose nodes
// no rounding moves.
//
// Boost reports its own failures through errno here, never by throwing; a
// value of f that is not finite elsewhere is kept and counted as zero, and
// no digit is then claimed.
#pragma once

#include "quadrature/finite_values.hpp"
#include "reference/adaptive_kronrod.hpp"
#include "reference/reference_digits.hpp"

#include <boost/math/policies/policy.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ios>
#include <limits>

namespace quadrature {

using Real50 = boost::multiprecision::cpp_bin_float_50;

// Each refinement doubles the points. An f analytic inside (a, b) needs about
// 6; a slower one is left to Gauss-Kronrod after 8.
inline constexpr std::size_t REFERENCE_REFINEMENTS = 8;
inline constexpr double REFERENCE_TOLERANCE = 1e-42;
// Within this share of the length from an end, a value of f that is not
// finite is taken as 0 and not reported: 50 digits there round a removable
// singularity into 0/0, as x/(exp(x) - 1) below x = 1e-50, and what such a
// sliver holds is below every digit shown. Growth towards an end that
// leaves no integral is caught apart (grows_too_fast_at).
inline constexpr double END_ZONE = 1e-45;

struct EstimatedIntegral {
    Real50 value;
    Real50 error_estimate;
    int trusted_digits = 0;  // significant digits of value the estimate supports
    NonFinitePoint<Real50> non_finite;
    bool grows_too_fast = false;    // near an end, so that no integral exists
    bool methods_disagree = false;  // beyond their estimates: neither can be trusted
    bool f_in_balls = false;        // f was taken in balls alone, never in 50 digits
};

namespace estimated_detail {

namespace policies = boost::math::policies;
using ErrnoPolicy = policies::policy<policies::domain_error<policies::errno_on_error>,
                                     policies::evaluation_error<policies::errno_on_error>,
                                     policies::overflow_error<policies::errno_on_error>>;
using Integrator = boost::math::quadrature::tanh_sinh<Real50, ErrnoPolicy>;

// Its nodes and weights are computed once per process, as they are needed.
inline Integrator& integrator()
{
    static Integrator shared(REFERENCE_REFINEMENTS);
    return shared;
}

// Whether g, f at a distance from an end of an interval of the given
// length, grows towards that end so fast that its integral there does not
// exist. Tanh-sinh samples as close to an end as 50-digit numbers allow,
// so for 1/x on [0, 1] it returns a large finite number with a small error
// estimate. The share of the integral within e of the end is about e g(e);
// it must shrink as e does, as it does for x^p with p > -0.97 and not for
// 1/x. The distances, 1e-20 and 1e-40 of the length, are the smallest that
// 50 digits still tell apart from an end of a size near the length.
template <class Distance> bool grows_too_fast_near(Distance& g, const Real50& length)
{
    using std::fabs;
    const Real50 near = Real50("1e-20") * length;
    const Real50 nearer = Real50("1e-40") * length;
    const Real50 share = fabs(near * g(near));
    const Real50 closer_share = fabs(nearer * g(nearer));
    using std::isfinite;
    if (!isfinite(share) || !isfinite(closer_share)) {
        return true;
    }
    return closer_share > 0 && closer_share * 2 >= share;
}

// What an integral of g, f at a distance from an end, over [0, d] leaves
// unseen below the distance c: about c |g(c)|, times UNSEEN_FACTOR or
// UNSEEN_LOG_FACTOR log(d/c) where that is more, as the tails of x^p with
// p down to -0.97 (beyond which the integral is taken not to exist) and of
// 1/(x |log x|^q) need: that tail is |log c|^(1 - q)/(q - 1), and q below
// about 1.7 is taken to grow too fast. An infinity where g is not finite
// at c.
inline constexpr int UNSEEN_FACTOR = 64;
inline constexpr int UNSEEN_LOG_FACTOR = 4;

template <class Distance> Real50 unseen_below(Distance& g, const Real50& c, const Real50& d)
{
    using std::fabs;
    using std::isfinite;
    using std::log;
    using std::max;
    if (c <= 0) {
        return Real50(0);
    }
    const Real50 unseen = c * fabs(g(c)) * max(Real50(UNSEEN_FACTOR), UNSEEN_LOG_FACTOR * log(d / c));
    return isfinite(unseen) ? unseen : Real50(std::numeric_limits<double>::infinity());
}

// The same of f towards the end at offset t of [a, b] (t = 0 for a, t = 1
// for b).
template <class Integrand50> bool grows_too_fast_at(Integrand50& f, const Real50& a, const Real50& b, int t)
{
    auto g = [&](const Real50& delta) { return f(t == 0 ? a + delta : b - delta); };
    return grows_too_fast_near(g, b - a);
}

}  // namespace estimated_detail

// The significant digits of value that an error estimate supports. An
// integral of 0 within the estimate, as for sin x on [-1, 1], has all its
// digits where the estimate is as small as the digits carried allow beside
// the integral of |f| (scale), and none otherwise.
inline int trusted_digits(const Real50& value, const Real50& error, const Real50& scale)
{
    using std::fabs;
    using std::floor;
    using std::log10;
    if (fabs(value) <= error) {
        return error <= scale * pow(Real50(10), -REFERENCE_DIGITS) ? REFERENCE_DIGITS : 0;
    }
    if (error == 0) {
        return REFERENCE_DIGITS;
    }
    const Real50 digits = floor(log10(fabs(value) / error));
    return digits < 0 ? 0 : std::min(REFERENCE_DIGITS, digits.convert_to<int>());
}

// The double nearest value: its decimal text to 50 digits, read back.
inline double nearest_double(const Real50& value)
{
    return std::strtod(value.str(50, std::ios_base::scientific).c_str(), nullptr);
}

// The arithmetic's own rounding of an integral of |f| of the given size.
inline Real50 rounding_floor(const Real50& scale)
{
    return scale * pow(Real50(10), -std::numeric_limits<Real50>::digits10);
}

namespace estimated_detail {

// Two estimates, each with its error estimate, of an integral of |f| of
// size scale, made one: each error at least the arithmetic's rounding; the
// pair's error the smaller one, or the gap between the two where that is
// larger, so that every digit claimed is one both give.
inline void agree(EstimatedIntegral& result, const Real50& first, const Real50& first_error, const Real50& second,
                  const Real50& second_error, const Real50& scale)
{
    using std::fabs;
    using std::isfinite;
    using std::max;
    const Real50 floor = rounding_floor(scale);
    const Real50 first_bound = max(first_error, floor);
    const Real50 second_bound = max(second_error, floor);
    const Real50 gap = fabs(second - first);
    result.methods_disagree = !isfinite(gap) || gap > first_bound + second_bound;
    result.value = second_bound < first_bound ? second : first;
    result.error_estimate = max(std::min(first_bound, second_bound), gap);
    const bool settled =
        !result.non_finite.found && !result.grows_too_fast && !result.methods_disagree && isfinite(result.value);
    result.trusted_digits = settled ? trusted_digits(result.value, result.error_estimate, scale) : 0;
    if (result.trusted_digits > 0 && fabs(result.value) <= result.error_estimate) {
        result.value = 0;  // 0 within the estimate: its digits are those of 0
    }
}

}  // namespace estimated_detail

template <class Integrand50>
EstimatedIntegral estimated_integral(Integrand50&& f, const Real50& lower, const Real50& upper,
                                     std::size_t most_panels = KRONROD_PANELS)
{
    EstimatedIntegral result;
    auto watched = watch_finite<Integrand50, Real50>(f, result.non_finite);
    const Real50 end_zone = (upper - lower) * Real50(END_ZONE);
    auto finite_or_zero = [&](const Real50& x) -> Real50 {
        using std::isfinite;
        if (x <= lower || x >= upper) {
            return Real50(0);  // a point rounded onto an end
        }
        if (x - lower < end_zone || upper - x < end_zone) {
            const Real50 value = f(x);
            return isfinite(value) ? value : Real50(0);
        }
        Real50 value = watched(x);
        return isfinite(value) ? value : Real50(0);
    };
    Real50 error = 0;
    Real50 scale = 0;  // the integral of |f|
    const Real50 tanh_sinh = estimated_detail::integrator().integrate(finite_or_zero, lower, upper,
                                                                      Real50(REFERENCE_TOLERANCE), &error, &scale);
    const KronrodResult<Real50> kronrod =
        adaptive_kronrod(finite_or_zero, lower, upper, Real50(REFERENCE_TOLERANCE), most_panels);
    result.grows_too_fast = estimated_detail::grows_too_fast_at(f, lower, upper, 0) ||
                            estimated_detail::grows_too_fast_at(f, lower, upper, 1);
    estimated_detail::agree(result, tanh_sinh, error, kronrod.value, kronrod.error_estimate, scale);
    return result;
}

// The integral of g over [0, d], where g(delta) is f at the distance delta
// from an end where f may be singular, as x^-0.5 at 0, and the caller
// computes it as exactly as f allows, for a delta of any size. Two
// tanh-sinh estimates, whose nodes differ: of g itself, whose nodes crowd
// towards delta = 0 as closely as 50 digits' exponents allow, and of
// 2 d u g(d u^2) over [0, 1]; and only the digits on which both agree, as
// above. A value of g that is not finite within end_zone of the end counts
// as 0, as above.
template <class Distance> EstimatedIntegral estimated_from_end(Distance&& g, const Real50& d, const Real50& end_zone)
{
    EstimatedIntegral result;
    auto watched = watch_finite<Distance, Real50>(g, result.non_finite);
    Real50 nearest = d;  // the least distance at which g was taken, by the method running
    auto finite_or_zero = [&](const Real50& delta) -> Real50 {
        using std::isfinite;
        if (delta <= 0) {
            return Real50(0);
        }
        const Real50 value = delta < end_zone ? g(delta) : watched(delta);
        if (!isfinite(value)) {
            return Real50(0);
        }
        nearest = std::min(nearest, delta);
        return value;
    };
    auto squared = [&](const Real50& u) -> Real50 { return 2 * d * u * finite_or_zero(d * u * u); };
    result.grows_too_fast = estimated_detail::grows_too_fast_near(g, d);
    // Each method's error with what it leaves unseen below its nearest
    // point: both miss the same slow tail, as of 1/(x log(x)^2) at 0.
    Real50 error = 0;
    Real50 scale = 0;
    const Real50 direct = estimated_detail::integrator().integrate(finite_or_zero, Real50(0), d,
                                                                   Real50(REFERENCE_TOLERANCE), &error, &scale);
    error += estimated_detail::unseen_below(g, nearest, d);
    nearest = d;
    Real50 substituted_error = 0;
    const Real50 substituted = estimated_detail::integrator().integrate(
        squared, Real50(0), Real50(1), Real50(REFERENCE_TOLERANCE), &substituted_error);
    substituted_error += estimated_detail::unseen_below(g, nearest, d);
    estimated_detail::agree(result, direct, error, substituted, substituted_error, scale);
    return result;
}

}  // namespace quadrature
