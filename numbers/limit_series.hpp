// LimitSeries: f near a point p where it may be 0/0, as sin(x)/x at 0 or
// x/(exp(x) - 1): f's Taylor series at p (at) and over a ball X that holds
// p (over, numbers/series.hpp), carried together through the evaluator, so
// that a quotient whose divisor vanishes at p cancels.
//
// Where the divisor h's first m coefficients at p are exactly 0 and the
// dividend g's are too, g = (x - p)^m g_m and h = (x - p)^m h_m, with g_m
// and h_m at x the m-th coefficients of g and h at some point between p and
// x (Taylor's remainder), so in the m-th coefficients over X. Their
// quotient holds f at every x in X and its limit at p. Past such a quotient
// only the value over X is known, and the top m coefficients at p are not:
// those are left indeterminate, so that nothing reads them as 0. A divisor
// that vanishes at p where the dividend does not gives no finite value: a
// pole is no limit.
//
// X must be a ball around p, not p alone: at p alone Arb's series can show
// exact zeros where f has no derivative, as where an exact 0 multiplies a
// NaN (sqrt(x)^2 at 0), and over a true ball those coefficients are NaN.
#pragma once

#include "numbers/series.hpp"

namespace quadrature {

struct LimitSeries {
    Series at;    // around the exact point p
    Series over;  // around the ball X
};

// x = p + t and x = X + t.
inline LimitSeries limit_variable(arb_srcptr point, arb_srcptr around)
{
    return {series_variable(point), series_variable(around)};
}

inline LimitSeries limit_constant(arb_srcptr c)
{
    return {series_constant(c), series_constant(c)};
}

// f's value over X, limits at p taken: not finite where none is known.
inline void limit_value(arb_t value, const LimitSeries& f)
{
    series_coefficient(value, f.over, 0);
}

namespace limit_detail {

// How many of the first series_length() coefficients are exactly 0.
inline slong exact_zeros(const Series& series)
{
    const slong n = series_length();
    slong k = 0;
    while (k < n && (k >= series.length() || arb_is_zero(series.coefficients() + k))) {
        ++k;
    }
    return k;
}

// series / t^m: coefficients from m down, the top m unknown.
inline Series shifted(const Series& series, slong m)
{
    const slong n = series_length();
    Series result = series_detail::indeterminate();
    for (slong k = m; k < n; ++k) {
        series_coefficient(result.coefficients() + k - m, series, k);
    }
    return result;
}

inline LimitSeries indeterminate()
{
    return {series_detail::indeterminate(), series_detail::indeterminate()};
}

template <class Function> LimitSeries each(const LimitSeries& z, Function&& function)
{
    return {function(z.at), function(z.over)};
}

template <class Function> LimitSeries each(const LimitSeries& z, const LimitSeries& w, Function&& function)
{
    return {function(z.at, w.at), function(z.over, w.over)};
}

}  // namespace limit_detail

inline LimitSeries operator+(const LimitSeries& x, const LimitSeries& y)
{
    return {x.at + y.at, x.over + y.over};
}
inline LimitSeries operator-(const LimitSeries& x, const LimitSeries& y)
{
    return {x.at - y.at, x.over - y.over};
}
inline LimitSeries operator*(const LimitSeries& x, const LimitSeries& y)
{
    return {x.at * y.at, x.over * y.over};
}
inline LimitSeries operator-(const LimitSeries& x)
{
    return {-x.at, -x.over};
}

inline LimitSeries operator/(const LimitSeries& x, const LimitSeries& y)
{
    const slong m = limit_detail::exact_zeros(y.at);
    if (m == 0) {
        return {x.at / y.at, x.over / y.over};
    }
    if (m >= series_length() || limit_detail::exact_zeros(x.at) < m) {
        return limit_detail::indeterminate();
    }
    LimitSeries result{limit_detail::shifted(x.at, m) / limit_detail::shifted(y.at, m), series_detail::indeterminate()};
    arb_t divisor;
    arb_init(divisor);
    series_coefficient(result.over.coefficients(), x.over, m);
    series_coefficient(divisor, y.over, m);
    arb_div(result.over.coefficients(), result.over.coefficients(), divisor, ball_precision());
    arb_clear(divisor);
    return result;
}

// Functions, found by argument-dependent lookup: each as its series are.
#define INTEGRATE_LIMIT_FUNCTION(name)                                                                                 \
    inline LimitSeries name(const LimitSeries& z)                                                                      \
    {                                                                                                                  \
        return limit_detail::each(z, [](const Series& s) { return name(s); });                                         \
    }
INTEGRATE_LIMIT_FUNCTION(sin)
INTEGRATE_LIMIT_FUNCTION(cos)
INTEGRATE_LIMIT_FUNCTION(tan)
INTEGRATE_LIMIT_FUNCTION(asin)
INTEGRATE_LIMIT_FUNCTION(acos)
INTEGRATE_LIMIT_FUNCTION(atan)
INTEGRATE_LIMIT_FUNCTION(sinh)
INTEGRATE_LIMIT_FUNCTION(cosh)
INTEGRATE_LIMIT_FUNCTION(tanh)
INTEGRATE_LIMIT_FUNCTION(exp)
INTEGRATE_LIMIT_FUNCTION(log)
INTEGRATE_LIMIT_FUNCTION(log10)
INTEGRATE_LIMIT_FUNCTION(sqrt)
INTEGRATE_LIMIT_FUNCTION(cbrt)
INTEGRATE_LIMIT_FUNCTION(abs)
#undef INTEGRATE_LIMIT_FUNCTION

inline LimitSeries pow(const LimitSeries& z, const LimitSeries& w)
{
    return limit_detail::each(z, w, [](const Series& s, const Series& v) { return pow(s, v); });
}
inline LimitSeries minimum(const LimitSeries& a, const LimitSeries& b)
{
    return limit_detail::each(a, b, [](const Series& s, const Series& v) { return minimum(s, v); });
}
inline LimitSeries maximum(const LimitSeries& a, const LimitSeries& b)
{
    return limit_detail::each(a, b, [](const Series& s, const Series& v) { return maximum(s, v); });
}
inline LimitSeries choose(const LimitSeries& difference, bool below, bool or_zero, const LimitSeries& then_value,
                          const LimitSeries& else_value)
{
    return {choose(difference.at, below, or_zero, then_value.at, else_value.at),
            choose(difference.over, below, or_zero, then_value.over, else_value.over)};
}

}  // namespace quadrature
