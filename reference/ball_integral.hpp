// The integral of f over [a, b] as a ball that provably holds it: Arb's
// adaptive Gauss-Legendre integration (acb_calc_integrate), which bounds
// each panel's error by f's largest value on an ellipse around it, and
// bisects where f is not analytic (ball.hpp says how f reports that).
//
// The ends are balls too, as typed: pi, or 0.1, which no double is. The
// integral is taken between their midpoints, and widened by each end's
// radius times a bound of |f| over that end's ball, so that it holds the
// integral over any interval within the ends' balls.
//
// f is called as Ball f(const Ball& x). The work is bounded by the number of
// evaluations of f, and a result that is not finite says the bound was met
// or f is unbounded on a panel (1/sqrt(x) at 0).
#pragma once

#include "numbers/ball.hpp"

#include <acb_calc.h>

#include <array>
#include <cmath>

namespace quadrature {

struct BallIntegralSettings {
    slong goal_bits;                     // relative accuracy asked for
    slong precision;                     // working precision in bits
    slong evaluation_limit;              // the most calls of f
    slong least_tolerance_exponent = 0;  // where not 0, the absolute tolerance is at least 2^it
};

// An absolute tolerance goal_bits below the size of the integral of |f|, as
// f's largest value at a few points times the length suggests, so that an
// integral of 0 (sin x on [-1, 1]) is done once its error is that small,
// rather than spending every evaluation allowed.
template <class Integrand>
void absolute_tolerance(mag_t tolerance, Integrand& f, const Ball& a, const Ball& length, slong goal_bits)
{
    constexpr int SAMPLES = 16;
    mag_zero(tolerance);
    mag_t size;
    mag_init(size);
    for (int i = 0; i < SAMPLES; ++i) {
        const Ball x = a + length * Ball((2 * i + 1) / (2.0 * SAMPLES));
        const Ball value = f(x);
        if (isfinite(value)) {
            acb_get_mag(size, value.get());
            mag_max(tolerance, tolerance, size);
        }
    }
    acb_get_mag(size, length.get());
    mag_mul(tolerance, tolerance, size);
    mag_mul_2exp_si(tolerance, tolerance, -goal_bits);
    mag_clear(size);
}

namespace ball_integral_detail {

template <class Integrand> int call(acb_ptr out, const acb_t x, void* integrand, slong order, slong precision)
{
    const BallScope scope(precision, order > 0);
    Ball at;
    acb_set(at.get(), x);
    Ball value = (*static_cast<Integrand*>(integrand))(at);
    acb_swap(out, value.get());
    return 0;
}

// Adds to sum the radius of end times a bound of |f| over its ball.
template <class Integrand> void widen_by_end(Ball& sum, Integrand& f, const Ball& end)
{
    if (acb_is_exact(end.get())) {
        return;
    }
    const Ball value = f(end);
    mag_t bound;
    mag_t width;
    mag_init(bound);
    mag_init(width);
    acb_get_mag(bound, value.get());
    mag_set(width, arb_radref(acb_realref(end.get())));
    mag_mul(bound, bound, width);
    acb_add_error_mag(sum.get(), bound);
    mag_clear(bound);
    mag_clear(width);
}

}  // namespace ball_integral_detail

// The ball that holds the integral of f over [a, b]; true where Arb's
// integrator met the goal, false where it stopped at a limit (the ball then
// still holds the integral, or is not finite).
template <class Integrand>
bool ball_integral(Ball& result, Integrand& f, const Ball& a, const Ball& b, const BallIntegralSettings& settings)
{
    const BallScope scope(settings.precision, false);
    Ball lower;
    Ball upper;
    acb_get_mid(lower.get(), a.get());
    acb_get_mid(upper.get(), b.get());
    mag_t tolerance;
    mag_init(tolerance);
    absolute_tolerance(tolerance, f, lower, upper - lower, settings.goal_bits);
    if (settings.least_tolerance_exponent != 0) {
        mag_t least;
        mag_init(least);
        mag_set_ui_2exp_si(least, 1, settings.least_tolerance_exponent);
        mag_max(tolerance, tolerance, least);
        mag_clear(least);
    }
    acb_calc_integrate_opt_t options;
    acb_calc_integrate_opt_init(options);
    options->eval_limit = settings.evaluation_limit;
    // An object, so that a plain function serves too: Arb passes it as void*.
    auto integrand = [&f](const Ball& x) { return f(x); };
    const int status =
        acb_calc_integrate(result.get(), ball_integral_detail::call<decltype(integrand)>, &integrand, lower.get(),
                           upper.get(), settings.goal_bits, tolerance, options, settings.precision);
    mag_clear(tolerance);
    ball_integral_detail::widen_by_end(result, f, a);
    ball_integral_detail::widen_by_end(result, f, b);
    return status == ARB_CALC_SUCCESS;
}

}  // namespace quadrature
