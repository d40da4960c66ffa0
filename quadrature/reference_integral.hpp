// The reference integral of a typed f: tanh-sinh quadrature from Boost.Math
// in 50-digit arithmetic, with the digits that its error estimate supports.
//
// Tanh-sinh never samples the ends themselves and crowds its points towards
// them, so it converges fast for f analytic inside (a, b), also with end
// singularities such as 1/sqrt(x) at 0. An interior kink, such as |x - 1/3|,
// slows it to a few digits per refinement; the refinements are capped. Where
// it falls short of the digits wanted, adaptive Gauss-Kronrod is tried too
// (adaptive_kronrod.hpp), and the result with the smaller error estimate is
// taken, unless the other contradicts it, or Gauss-Kronrod does not confirm
// tanh-sinh's claim of few digits, as for sin(1000 x) on [0, 100], which
// neither resolves: then no digit is claimed. The estimate may support fewer
// digits, which the caller reports.
//
// The interval is the rules' own: the doubles a and b, taken exactly.
// Boost reports its own failures through errno here, never by throwing; a
// value of f that is not finite is kept and counted as zero, and the result
// is then marked not finite.
#pragma once

#include "quadrature/adaptive_kronrod.hpp"
#include "quadrature/finite_values.hpp"

#include <boost/math/policies/policy.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ios>

namespace quadrature {

using Real50 = boost::multiprecision::cpp_bin_float_50;

// Of the 50 digits carried, the last ones absorb rounding inside f.
inline constexpr int MAX_TRUSTED_DIGITS = 40;
// The digits tanh-sinh should support before Gauss-Kronrod is tried as well,
// and below how many Gauss-Kronrod must confirm what tanh-sinh claims.
inline constexpr int WANTED_DIGITS = 30;
inline constexpr int CONFIRMED_BELOW_DIGITS = 10;
// Each refinement doubles the points. An f analytic inside (a, b) needs about
// 6; a slower one is left to Gauss-Kronrod after 8.
inline constexpr std::size_t REFERENCE_REFINEMENTS = 8;
inline constexpr double REFERENCE_TOLERANCE = 1e-42;

struct ReferenceIntegral {
    Real50 value;
    Real50 error_estimate;
    int trusted_digits = 0;  // significant digits of value the estimate supports
    NonFinitePoint<Real50> non_finite;
    bool grows_too_fast = false;    // near an end, so that no integral exists
    bool methods_disagree = false;  // beyond their estimates: neither can be trusted
};

namespace reference_detail {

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
        return error <= scale * pow(Real50(10), -MAX_TRUSTED_DIGITS) ? MAX_TRUSTED_DIGITS : 0;
    }
    if (error == 0) {
        return MAX_TRUSTED_DIGITS;
    }
    const Real50 digits = floor(log10(fabs(value) / error));
    return digits < 0 ? 0 : std::min(MAX_TRUSTED_DIGITS, digits.convert_to<int>());
}

// Whether f grows towards the end at offset t of [a, b] (t = 0 for a,
// t = 1 for b) so fast that its integral there does not exist. Tanh-sinh
// samples as close to an end as 50-digit numbers allow, so for 1/x on
// [0, 1] it returns a large finite number with a small error estimate. The
// share of the integral within e of the end is about e f(end + e); it must
// shrink as e does, as it does for x^p with p > -0.97 and not for 1/x. The
// distances, 1e-20 and 1e-40 of the length, are the smallest that 50 digits
// still tell apart from an end of a size near the length.
template <class Integrand50> bool grows_too_fast_at(Integrand50& f, const Real50& a, const Real50& b, int t)
{
    using std::fabs;
    const Real50 length = b - a;
    const Real50 near = Real50("1e-20") * length;
    const Real50 nearer = Real50("1e-40") * length;
    const Real50 share = fabs(near * f(t == 0 ? a + near : b - near));
    const Real50 closer_share = fabs(nearer * f(t == 0 ? a + nearer : b - nearer));
    using std::isfinite;
    if (!isfinite(share) || !isfinite(closer_share)) {
        return true;
    }
    return closer_share > 0 && closer_share * 2 >= share;
}

}  // namespace reference_detail

// The double nearest value: its decimal text to 50 digits, read back.
inline double nearest_double(const Real50& value)
{
    return std::strtod(value.str(50, std::ios_base::scientific).c_str(), nullptr);
}

template <class Integrand50> ReferenceIntegral reference_integral(Integrand50&& f, double a, double b)
{
    ReferenceIntegral result;
    auto watched = watch_finite<Integrand50, Real50>(f, result.non_finite);
    auto finite_or_zero = [&watched](const Real50& x) -> Real50 {
        Real50 value = watched(x);
        using std::isfinite;
        return isfinite(value) ? value : Real50(0);
    };
    Real50 error = 0;
    Real50 scale = 0;  // the integral of |f|
    result.value = reference_detail::integrator().integrate(finite_or_zero, Real50(a), Real50(b),
                                                            Real50(REFERENCE_TOLERANCE), &error, &scale);
    result.error_estimate = error;
    using std::isfinite;
    if (reference_detail::trusted_digits(result.value, error, scale) < WANTED_DIGITS && !result.non_finite.found) {
        const KronrodResult<Real50> kronrod =
            adaptive_kronrod(finite_or_zero, Real50(a), Real50(b), Real50(REFERENCE_TOLERANCE));
        using std::fabs;
        // Gauss-Kronrod's estimate, the gap to its embedded Gauss rule on
        // each panel, errs on the safe side. Tanh-sinh's, the change from its
        // last refinement, may come from points that do not resolve f at
        // all: its result stands only where Gauss-Kronrod does not
        // contradict it and, for a claim of few digits, confirms it.
        if (kronrod.error_estimate < result.error_estimate) {
            result.value = kronrod.value;
            result.error_estimate = kronrod.error_estimate;
        } else {
            const Real50 gap = fabs(kronrod.value - result.value);
            const bool contradicted = !isfinite(gap) || gap > kronrod.error_estimate + error;
            const bool unconfirmed =
                reference_detail::trusted_digits(result.value, error, scale) < CONFIRMED_BELOW_DIGITS &&
                gap > 10 * error;
            result.methods_disagree = contradicted || unconfirmed;
        }
    }
    result.grows_too_fast = reference_detail::grows_too_fast_at(f, Real50(a), Real50(b), 0) ||
                            reference_detail::grows_too_fast_at(f, Real50(a), Real50(b), 1);
    const bool settled =
        !result.non_finite.found && !result.grows_too_fast && !result.methods_disagree && isfinite(result.value);
    result.trusted_digits = settled ? reference_detail::trusted_digits(result.value, result.error_estimate, scale) : 0;
    if (result.trusted_digits > 0 && fabs(result.value) <= result.error_estimate) {
        result.value = 0;  // 0 within the estimate: its digits are those of 0
    }
    return result;
}

}  // namespace quadrature
