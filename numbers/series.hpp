// Series: a truncated power series in t with real ball coefficients (Arb's
// arb_poly), with value semantics and the operators and functions that
// expression::evaluate asks for, so that the evaluator serves it unchanged.
//
// Evaluated at x = X + t, where X is a ball, coefficient k holds f^(k)(x)/k!
// for every x in X: each operation is Taylor arithmetic done in balls, and
// every ball holds the exact result for any point inside its operands. That
// bounds a derivative over a whole interval at once.
//
// Every result has the length of the innermost SeriesScope, so that f, f'
// up to f^(length - 1) are carried; the precision is ball.hpp's. Where a
// derivative does not exist or cannot be bounded on X (sqrt or log at a ball
// that touches 0, a division by a ball that holds 0, abs at its kink), the
// coefficients are not finite.
#pragma once

#include "numbers/ball.hpp"

#include <arb_poly.h>

#include <algorithm>

namespace quadrature {

struct SeriesScope {
    slong length;  // coefficients carried: f and its first length - 1 derivatives

    static SeriesScope*& current()
    {
        static thread_local SeriesScope* innermost = nullptr;
        return innermost;
    }

    explicit SeriesScope(slong coefficients) : length(coefficients), outer(current()) { current() = this; }
    ~SeriesScope() { current() = outer; }
    SeriesScope(const SeriesScope&) = delete;
    SeriesScope& operator=(const SeriesScope&) = delete;

private:
    SeriesScope* outer;
};

// Outside any scope, values alone.
inline slong series_length()
{
    const SeriesScope* scope = SeriesScope::current();
    return scope ? scope->length : 1;
}

class Series {
public:
    Series() { arb_poly_init(poly); }
    Series(const Series& other)
    {
        arb_poly_init(poly);
        arb_poly_set(poly, other.poly);
    }
    Series(Series&& other) noexcept
    {
        arb_poly_init(poly);
        arb_poly_swap(poly, other.poly);
    }
    Series& operator=(const Series& other)
    {
        arb_poly_set(poly, other.poly);
        return *this;
    }
    Series& operator=(Series&& other) noexcept
    {
        arb_poly_swap(poly, other.poly);
        return *this;
    }
    ~Series() { arb_poly_clear(poly); }

    // length coefficients, all 0.
    static Series zeros(slong length)
    {
        Series series;
        arb_poly_fit_length(series.poly, length);
        _arb_poly_set_length(series.poly, length);
        return series;
    }

    slong length() const { return poly->length; }
    arb_ptr coefficients() { return poly->coeffs; }
    arb_srcptr coefficients() const { return poly->coeffs; }

private:
    arb_poly_t poly;
};

// The constant c.
inline Series series_constant(arb_srcptr c)
{
    Series series = Series::zeros(1);
    arb_set(series.coefficients(), c);
    return series;
}

// The variable x = x0 + t, expanded around the ball x0.
inline Series series_variable(arb_srcptr x0)
{
    Series series = Series::zeros(std::max<slong>(series_length(), 2));
    arb_set(series.coefficients(), x0);
    arb_one(series.coefficients() + 1);
    return series;
}

// f^(k)/k! as a ball; 0 beyond the coefficients held.
inline void series_coefficient(arb_t c, const Series& series, slong k)
{
    if (k < series.length()) {
        arb_set(c, series.coefficients() + k);
    } else {
        arb_zero(c);
    }
}

namespace series_detail {

// The first n coefficients of a series, padded with zeros, as Arb's
// underscore functions take them.
class Padded {
public:
    Padded(const Series& series, slong n) : length(n)
    {
        if (series.length() >= n) {
            view = series.coefficients();
            return;
        }
        own = _arb_vec_init(n);
        _arb_vec_set(own, series.coefficients(), series.length());
        view = own;
    }
    ~Padded()
    {
        if (own != nullptr) {
            _arb_vec_clear(own, length);
        }
    }
    Padded(const Padded&) = delete;
    Padded& operator=(const Padded&) = delete;
    arb_srcptr get() const { return view; }

private:
    slong length;
    arb_ptr own = nullptr;
    arb_srcptr view = nullptr;
};

// Applies one of Arb's series functions, called as
// function(result, input, input length, result length, precision).
template <class Function> Series apply(const Series& z, Function&& function)
{
    const slong n = series_length();
    const Padded input(z, n);
    Series result = Series::zeros(n);
    function(result.coefficients(), input.get(), n, n, ball_precision());
    return result;
}

inline Series indeterminate()
{
    const slong n = series_length();
    Series result = Series::zeros(n);
    _arb_vec_indeterminate(result.coefficients(), n);
    return result;
}

// A constant whole number that fits a machine word, as a power's exponent.
inline bool whole_constant(const Series& w, slong& n)
{
    for (slong k = 1; k < w.length(); ++k) {
        if (!arb_is_zero(w.coefficients() + k)) {
            return false;
        }
    }
    if (w.length() == 0) {
        n = 0;
        return true;
    }
    arb_srcptr c = w.coefficients();
    if (!arb_is_int(c) || arf_cmpabs_2exp_si(arb_midref(c), FLINT_BITS - 2) >= 0) {
        return false;
    }
    n = arf_get_si(arb_midref(c), ARF_RND_DOWN);
    return true;
}

inline bool constant_term_positive(const Series& z)
{
    return z.length() > 0 && arb_is_positive(z.coefficients());
}

inline bool constant_term_negative(const Series& z)
{
    return z.length() > 0 && arb_is_negative(z.coefficients());
}

}  // namespace series_detail

inline Series operator+(const Series& x, const Series& y)
{
    const slong n = series_length();
    const series_detail::Padded left(x, n);
    const series_detail::Padded right(y, n);
    Series result = Series::zeros(n);
    _arb_vec_add(result.coefficients(), left.get(), right.get(), n, ball_precision());
    return result;
}

inline Series operator-(const Series& x, const Series& y)
{
    const slong n = series_length();
    const series_detail::Padded left(x, n);
    const series_detail::Padded right(y, n);
    Series result = Series::zeros(n);
    _arb_vec_sub(result.coefficients(), left.get(), right.get(), n, ball_precision());
    return result;
}

inline Series operator*(const Series& x, const Series& y)
{
    const slong n = series_length();
    const series_detail::Padded left(x, n);
    const series_detail::Padded right(y, n);
    Series result = Series::zeros(n);
    _arb_poly_mullow(result.coefficients(), left.get(), n, right.get(), n, n, ball_precision());
    return result;
}

// A divisor whose value may be 0 on the ball gives coefficients that are
// not finite.
inline Series operator/(const Series& x, const Series& y)
{
    const slong n = series_length();
    const series_detail::Padded left(x, n);
    const series_detail::Padded right(y, n);
    Series result = Series::zeros(n);
    _arb_poly_div_series(result.coefficients(), left.get(), n, right.get(), n, n, ball_precision());
    return result;
}

inline Series operator-(const Series& x)
{
    const slong n = series_length();
    const series_detail::Padded input(x, n);
    Series result = Series::zeros(n);
    _arb_vec_neg(result.coefficients(), input.get(), n);
    return result;
}

// Functions, found by argument-dependent lookup beside std's.
inline Series sin(const Series& z)
{
    return series_detail::apply(z, _arb_poly_sin_series);
}
inline Series cos(const Series& z)
{
    return series_detail::apply(z, _arb_poly_cos_series);
}
inline Series tan(const Series& z)
{
    return series_detail::apply(z, _arb_poly_tan_series);
}
inline Series asin(const Series& z)
{
    return series_detail::apply(z, _arb_poly_asin_series);
}
inline Series acos(const Series& z)
{
    return series_detail::apply(z, _arb_poly_acos_series);
}
inline Series atan(const Series& z)
{
    return series_detail::apply(z, _arb_poly_atan_series);
}
inline Series sinh(const Series& z)
{
    return series_detail::apply(z, _arb_poly_sinh_series);
}
inline Series cosh(const Series& z)
{
    return series_detail::apply(z, _arb_poly_cosh_series);
}
// Arb has no tanh series: sinh / cosh, whose divisor is never 0.
inline Series tanh(const Series& z)
{
    return sinh(z) / cosh(z);
}
inline Series exp(const Series& z)
{
    return series_detail::apply(z, _arb_poly_exp_series);
}
inline Series log(const Series& z)
{
    return series_detail::apply(z, _arb_poly_log_series);
}
inline Series sqrt(const Series& z)
{
    return series_detail::apply(z, _arb_poly_sqrt_series);
}

inline Series log10(const Series& z)
{
    const slong precision = ball_precision();
    Series result = log(z);
    arb_t ten;
    arb_init(ten);
    arb_set_si(ten, 10);
    arb_log(ten, ten, precision);
    _arb_vec_scalar_div(result.coefficients(), result.coefficients(), result.length(), ten, precision);
    arb_clear(ten);
    return result;
}

namespace series_detail {

// Where a piecewise f may change pieces on the ball: its derivatives do not
// exist, and only its value is kept, combine(value of a, value of b), as
// arb_max or arb_union takes them.
inline Series value_only(const Series& a, const Series& b, void (*combine)(arb_t, const arb_t, const arb_t, slong))
{
    arb_t left;
    arb_t right;
    arb_init(left);
    arb_init(right);
    series_coefficient(left, a, 0);
    series_coefficient(right, b, 0);
    Series result = indeterminate();
    combine(result.coefficients(), left, right, ball_precision());
    arb_clear(right);
    arb_clear(left);
    return result;
}

// min(a, b) (largest false) or max(a, b): a or b where a - b keeps one sign
// on the ball; where they may cross, the value alone.
inline Series extreme(const Series& a, const Series& b, bool largest)
{
    const Series difference = a - b;
    if (constant_term_positive(difference)) {
        return largest ? a : b;
    }
    if (constant_term_negative(difference)) {
        return largest ? b : a;
    }
    return value_only(a, b, largest ? arb_max : arb_min);
}

}  // namespace series_detail

// if's value, as for balls (ball.hpp): then_value or else_value where the
// relation holds or fails of difference's value on the whole ball; where
// it may go either way the derivatives do not exist, and only the value,
// the union of both, is kept.
inline Series choose(const Series& difference, bool below, bool or_zero, const Series& then_value,
                     const Series& else_value)
{
    arb_t d;
    arb_init(d);
    series_coefficient(d, difference, 0);
    const int relation = relation_on(d, below, or_zero);
    arb_clear(d);
    if (relation != 0) {
        return relation > 0 ? then_value : else_value;
    }
    return series_detail::value_only(then_value, else_value, arb_union);
}

inline Series minimum(const Series& a, const Series& b)
{
    return series_detail::extreme(a, b, false);
}
inline Series maximum(const Series& a, const Series& b)
{
    return series_detail::extreme(a, b, true);
}

// |z| is z or -z where z keeps one sign on the ball; where it may be 0 the
// derivatives do not exist, and only the value is kept.
inline Series abs(const Series& z)
{
    if (series_detail::constant_term_positive(z)) {
        return z;
    }
    if (series_detail::constant_term_negative(z)) {
        return -z;
    }
    Series result = series_detail::indeterminate();
    if (z.length() > 0) {
        arb_abs(result.coefficients(), z.coefficients());
    } else {
        arb_zero(result.coefficients());
    }
    return result;
}

namespace series_detail {

// z^p for a constant p that is not whole, where z's value may be 0 on the
// ball but is never below it, as x on a piece [0, w]. Arb's series take
// log z there and give nothing finite; but y^p has the Taylor coefficients
// binom(p, j) y0^(p - j) at y0, and y0^(p - j) for y0 in [0, Y] lies in
// [0, Y^(p - j)] while p - j > 0, so that f^(k) keeps the bound it has:
// x^2.5 has f'' = 3.75 x^0.5, bounded, and f'''' unbounded at 0. The series
// is the sum of those coefficients times (z - y0)^j, whose terms below t^j
// are exactly 0: a coefficient with no bound spoils only the terms from t^j.
inline Series power_from_zero(const Series& z, arb_srcptr p)
{
    const slong n = series_length();
    const slong precision = ball_precision();
    const Padded base(z, n);
    Series rest = Series::zeros(n);
    _arb_vec_set(rest.coefficients() + 1, base.get() + 1, n - 1);
    Series power = Series::zeros(n);
    arb_one(power.coefficients());
    Series result = Series::zeros(n);
    arb_t binomial;
    arb_t exponent;
    arb_t coefficient;
    arf_t largest;
    arf_t zero;
    arb_init(binomial);
    arb_init(exponent);
    arb_init(coefficient);
    arf_init(largest);
    arf_init(zero);
    arb_one(binomial);
    for (slong j = 0; j < n; ++j) {
        arb_sub_si(exponent, p, j, precision);
        if (arb_is_positive(exponent)) {
            arb_get_ubound_arf(largest, base.get(), precision);
            arb_set_arf(coefficient, largest);
            arb_pow(coefficient, coefficient, exponent, precision);
            arb_get_ubound_arf(largest, coefficient, precision);
            arb_set_interval_arf(coefficient, zero, largest, precision);
            arb_mul(coefficient, coefficient, binomial, precision);
        } else {
            arb_indeterminate(coefficient);
        }
        _arb_vec_scalar_addmul(result.coefficients() + j, power.coefficients() + j, n - j, coefficient, precision);
        arb_mul(binomial, binomial, exponent, precision);
        arb_div_si(binomial, binomial, j + 1, precision);
        power = power * rest;
    }
    arf_clear(zero);
    arf_clear(largest);
    arb_clear(coefficient);
    arb_clear(exponent);
    arb_clear(binomial);
    return result;
}

}  // namespace series_detail

// z^w: a whole constant w by products, so that a negative base is allowed
// (x^2 for x below 0), as in double; any other w as exp(w log z).
inline Series pow(const Series& z, const Series& w)
{
    const slong n = series_length();
    const slong precision = ball_precision();
    slong whole = 0;
    if (series_detail::whole_constant(w, whole)) {
        const series_detail::Padded base(z, n);
        Series result = Series::zeros(n);
        const ulong magnitude = whole < 0 ? static_cast<ulong>(-whole) : static_cast<ulong>(whole);
        _arb_poly_pow_ui_trunc_binexp(result.coefficients(), base.get(), n, magnitude, n, precision);
        if (whole >= 0) {
            return result;
        }
        Series inverse = Series::zeros(n);
        _arb_poly_inv_series(inverse.coefficients(), result.coefficients(), n, n, precision);
        return inverse;
    }
    if (w.length() <= 1 && z.length() > 0 && arb_is_nonnegative(z.coefficients()) &&
        arb_contains_zero(z.coefficients())) {
        arb_t p;
        arb_init(p);
        series_coefficient(p, w, 0);
        Series result = series_detail::power_from_zero(z, p);
        arb_clear(p);
        return result;
    }
    const series_detail::Padded base(z, n);
    const series_detail::Padded exponent(w, n);
    Series result = Series::zeros(n);
    _arb_poly_pow_series(result.coefficients(), base.get(), n, exponent.get(), n, n, precision);
    return result;
}

// The real cube root: z^(1/3) where z is not negative on the ball, and
// -(-z)^(1/3) where it is not positive; where z may change sign its
// derivatives do not exist, and only the value is kept.
inline Series cbrt(const Series& z)
{
    const slong precision = ball_precision();
    arb_t third;
    arb_init(third);
    arb_set_si(third, 1);
    arb_div_ui(third, third, 3, precision);
    const Series exponent = series_constant(third);
    arb_clear(third);
    if (z.length() > 0 && arb_is_nonnegative(z.coefficients())) {
        return pow(z, exponent);
    }
    if (z.length() > 0 && arb_is_nonpositive(z.coefficients())) {
        return -pow(-z, exponent);
    }
    Series result = series_detail::indeterminate();
    if (z.length() > 0) {
        cbrt_hull(result.coefficients(), z.coefficients(), precision);
    } else {
        arb_zero(result.coefficients());
    }
    return result;
}

}  // namespace quadrature
