// Ball: a complex ball of FLINT's Arb with value semantics, so that the
// evaluator and the rules written for double serve it unchanged. Every
// operation rounds outwards, so the ball always holds the exact result of
// the same operations on any numbers inside its operands.
//
// The working precision and whether f must be proven analytic are those of
// the innermost BallScope: Arb's integrator asks for both at each call of f.
// In analytic mode, a function with a branch point or a kink (sqrt, log,
// a power with a non-integer exponent, abs, asin, acos, atan) returns a
// ball that holds everything (indeterminate) where its argument touches the
// branch cut or the kink, so that the integrator bisects around it instead
// of trusting a bound that does not hold.
//
// Complex on purpose: the integrator bounds f on ellipses around [a, b].
// Where a real f leaves the reals (sqrt of a negative number, which is NaN
// in double) the ball takes the principal value; the reference then finds
// an imaginary part and says f is not real there.
#pragma once

#include <acb.h>

#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace quadrature {

struct BallScope {
    slong precision;  // bits
    bool analytic;

    static BallScope*& current()
    {
        static thread_local BallScope* innermost = nullptr;
        return innermost;
    }

    BallScope(slong bits, bool must_be_analytic) : precision(bits), analytic(must_be_analytic), outer(current())
    {
        current() = this;
    }
    ~BallScope() { current() = outer; }
    BallScope(const BallScope&) = delete;
    BallScope& operator=(const BallScope&) = delete;

private:
    BallScope* outer;
};

// Outside any scope: 256 bits, about 77 digits, and no analyticity asked.
inline constexpr slong DEFAULT_BALL_PRECISION = 256;

inline slong ball_precision()
{
    const BallScope* scope = BallScope::current();
    return scope ? scope->precision : DEFAULT_BALL_PRECISION;
}

inline bool ball_analytic()
{
    const BallScope* scope = BallScope::current();
    return scope && scope->analytic;
}

class Ball {
public:
    Ball() { acb_init(ball); }
    // Integers and doubles are held exactly.
    template <std::integral Integer> Ball(Integer n)  // NOLINT(google-explicit-constructor)
    {
        acb_init(ball);
        acb_set_si(ball, static_cast<slong>(n));
    }
    Ball(double x)  // NOLINT(google-explicit-constructor)
    {
        acb_init(ball);
        acb_set_d(ball, x);
    }
    Ball(const Ball& other)
    {
        acb_init(ball);
        acb_set(ball, other.ball);
    }
    Ball(Ball&& other) noexcept
    {
        acb_init(ball);
        acb_swap(ball, other.ball);
    }
    Ball& operator=(const Ball& other)
    {
        acb_set(ball, other.ball);
        return *this;
    }
    Ball& operator=(Ball&& other) noexcept
    {
        acb_swap(ball, other.ball);
        return *this;
    }
    ~Ball() { acb_clear(ball); }

    acb_ptr get() { return ball; }
    acb_srcptr get() const { return ball; }
    arb_ptr real() { return acb_realref(ball); }
    arb_srcptr real() const { return acb_realref(ball); }
    arb_srcptr imaginary() const { return acb_imagref(ball); }

private:
    acb_t ball;
};

// A decimal such as 0.1, .5, 5., 1E-45 or -2.5e+3, as the ball that holds
// its exact value: its digits as one integer, times a power of ten.
inline void ball_from_decimal(Ball& ball, const char* text)
{
    fmpz_t digits;
    fmpz_init(digits);
    slong exponent = 0;
    bool after_point = false;
    const bool negative = text[0] == '-';
    const char* c = text + (negative || text[0] == '+' ? 1 : 0);
    for (; *c != '\0' && *c != 'e' && *c != 'E'; ++c) {
        if (*c == '.') {
            after_point = true;
            continue;
        }
        fmpz_mul_ui(digits, digits, 10);
        fmpz_add_ui(digits, digits, static_cast<ulong>(*c - '0'));
        exponent -= after_point ? 1 : 0;
    }
    if (*c != '\0') {
        exponent += std::strtol(c + 1, nullptr, 10);
    }
    const slong precision = ball_precision();
    arb_t power;
    arb_init(power);
    arb_ui_pow_ui(power, 10, static_cast<ulong>(exponent < 0 ? -exponent : exponent), precision);
    acb_zero(ball.get());
    arb_set_round_fmpz(ball.real(), digits, precision);
    if (exponent < 0) {
        arb_div(ball.real(), ball.real(), power, precision);
    } else {
        arb_mul(ball.real(), ball.real(), power, precision);
    }
    if (negative) {
        arb_neg(ball.real(), ball.real());
    }
    arb_clear(power);
    fmpz_clear(digits);
}

namespace ball_detail {

template <class Operation> Ball apply(const Ball& z, Operation&& operation)
{
    Ball result;
    operation(result.get(), z.get(), ball_precision());
    return result;
}

inline Ball indeterminate()
{
    Ball result;
    acb_indeterminate(result.get());
    return result;
}

// Whether every point of x lies strictly inside (-1, 1), as far as an upper
// bound of |x| shows.
inline bool inside_unit_interval(arb_srcptr x)
{
    mag_t bound;
    mag_init(bound);
    arb_get_mag(bound, x);
    const bool inside = mag_cmp_2exp_si(bound, 0) < 0;
    mag_clear(bound);
    return inside;
}

// Whether z may touch the real axis outside (-1, 1), where asin and acos
// have their branch cuts, or the imaginary axis outside (-i, i), where
// atan has.
inline bool touches_real_cut(const Ball& z)
{
    return arb_contains_zero(z.imaginary()) && !inside_unit_interval(z.real());
}

inline bool touches_imaginary_cut(const Ball& z)
{
    return arb_contains_zero(z.real()) && !inside_unit_interval(z.imaginary());
}

}  // namespace ball_detail

inline Ball operator+(const Ball& x, const Ball& y)
{
    Ball result;
    acb_add(result.get(), x.get(), y.get(), ball_precision());
    return result;
}

inline Ball operator-(const Ball& x, const Ball& y)
{
    Ball result;
    acb_sub(result.get(), x.get(), y.get(), ball_precision());
    return result;
}

inline Ball operator*(const Ball& x, const Ball& y)
{
    Ball result;
    acb_mul(result.get(), x.get(), y.get(), ball_precision());
    return result;
}

inline Ball operator/(const Ball& x, const Ball& y)
{
    Ball result;
    acb_div(result.get(), x.get(), y.get(), ball_precision());
    return result;
}

inline Ball operator-(const Ball& x)
{
    Ball result;
    acb_neg(result.get(), x.get());
    return result;
}

inline Ball& operator+=(Ball& x, const Ball& y)
{
    acb_add(x.get(), x.get(), y.get(), ball_precision());
    return x;
}

// Functions, found by argument-dependent lookup beside std's.
inline Ball sin(const Ball& z)
{
    return ball_detail::apply(z, acb_sin);
}
inline Ball cos(const Ball& z)
{
    return ball_detail::apply(z, acb_cos);
}
inline Ball tan(const Ball& z)
{
    return ball_detail::apply(z, acb_tan);
}
inline Ball sinh(const Ball& z)
{
    return ball_detail::apply(z, acb_sinh);
}
inline Ball cosh(const Ball& z)
{
    return ball_detail::apply(z, acb_cosh);
}
inline Ball tanh(const Ball& z)
{
    return ball_detail::apply(z, acb_tanh);
}
inline Ball exp(const Ball& z)
{
    return ball_detail::apply(z, acb_exp);
}

inline Ball asin(const Ball& z)
{
    return ball_analytic() && ball_detail::touches_real_cut(z) ? ball_detail::indeterminate()
                                                               : ball_detail::apply(z, acb_asin);
}
inline Ball acos(const Ball& z)
{
    return ball_analytic() && ball_detail::touches_real_cut(z) ? ball_detail::indeterminate()
                                                               : ball_detail::apply(z, acb_acos);
}
inline Ball atan(const Ball& z)
{
    return ball_analytic() && ball_detail::touches_imaginary_cut(z) ? ball_detail::indeterminate()
                                                                    : ball_detail::apply(z, acb_atan);
}

inline Ball sqrt(const Ball& z)
{
    Ball result;
    acb_sqrt_analytic(result.get(), z.get(), ball_analytic(), ball_precision());
    return result;
}

inline Ball log(const Ball& z)
{
    Ball result;
    acb_log_analytic(result.get(), z.get(), ball_analytic(), ball_precision());
    return result;
}

inline Ball log10(const Ball& z)
{
    Ball ten(10);
    return log(z) / log(ten);
}

// |x| for real x, continued as x or -x on either side of the imaginary axis.
inline Ball abs(const Ball& z)
{
    Ball result;
    acb_real_abs(result.get(), z.get(), ball_analytic(), ball_precision());
    return result;
}

namespace ball_detail {

// Outside analytic mode x is real, and so is a real f: an operand of min,
// max or if's condition that is not real is passed on as it is, for the
// reference to say that f is not real.
inline bool not_real_off_axis(const Ball& operand)
{
    return !ball_analytic() && !acb_is_real(operand.get());
}

// min(a, b) (largest false) or max(a, b) of real a and b, continued as a or
// b where the real part of a - b keeps one sign on the balls, as abs is.
// Where they may cross, analytic mode has no bound (a kink); otherwise real
// balls give Arb's own min or max.
inline Ball extreme(const Ball& a, const Ball& b, bool largest)
{
    if (not_real_off_axis(a)) {
        return a;
    }
    if (not_real_off_axis(b)) {
        return b;
    }
    const Ball difference = a - b;
    if (arb_is_positive(acb_realref(difference.get()))) {
        return largest ? a : b;
    }
    if (arb_is_negative(acb_realref(difference.get()))) {
        return largest ? b : a;
    }
    if (ball_analytic() || !acb_is_real(a.get()) || !acb_is_real(b.get())) {
        return indeterminate();
    }
    Ball result;
    (largest ? arb_max : arb_min)(acb_realref(result.get()), acb_realref(a.get()), acb_realref(b.get()),
                                  ball_precision());
    return result;
}

}  // namespace ball_detail

// if's value: then_value where difference (l - r) is below 0 (below) or
// above it, or equal to it too (or_zero), on the whole ball; else_value
// where that fails on the whole ball. Continued so on either side of the
// imaginary axis, as abs is. Where it may go either way, analytic mode has
// no bound (a jump); otherwise real balls give the union of both values.
// Whether d < 0 (below) or d > 0, or with or_zero d <= 0 or d >= 0, holds
// of every number in the real ball d (+1), of none (-1), or may go either
// way (0).
inline int relation_on(const arb_t d, bool below, bool or_zero)
{
    const bool holds = below ? (or_zero ? arb_is_nonpositive(d) : arb_is_negative(d))
                             : (or_zero ? arb_is_nonnegative(d) : arb_is_positive(d));
    const bool fails = below ? (or_zero ? arb_is_positive(d) : arb_is_nonnegative(d))
                             : (or_zero ? arb_is_negative(d) : arb_is_nonpositive(d));
    return holds ? 1 : fails ? -1 : 0;
}

inline Ball choose(const Ball& difference, bool below, bool or_zero, const Ball& then_value, const Ball& else_value)
{
    if (ball_detail::not_real_off_axis(difference)) {
        return difference;
    }
    const int relation = relation_on(acb_realref(difference.get()), below, or_zero);
    if (relation != 0) {
        return relation > 0 ? then_value : else_value;
    }
    if (ball_analytic() || !acb_is_real(then_value.get()) || !acb_is_real(else_value.get())) {
        return ball_detail::indeterminate();
    }
    Ball result;
    acb_union(result.get(), then_value.get(), else_value.get(), ball_precision());
    return result;
}

inline Ball minimum(const Ball& a, const Ball& b)
{
    return ball_detail::extreme(a, b, false);
}
inline Ball maximum(const Ball& a, const Ball& b)
{
    return ball_detail::extreme(a, b, true);
}

// The real ball that holds the real cube root of every real number in x:
// [-r, r] with r >= cbrt(max |x|), for an x around 0.
inline void cbrt_hull(arb_t result, const arb_t x, slong precision)
{
    arf_t largest;
    arf_init(largest);
    arb_get_abs_ubound_arf(largest, x, precision);
    arb_t root;
    arb_init(root);
    arb_set_arf(root, largest);
    arb_root_ui(root, root, 3, precision);
    arb_get_ubound_arf(largest, root, precision);
    arb_zero(result);
    arb_add_error_arf(result, largest);
    arb_clear(root);
    arf_clear(largest);
}

// The real cube root of real x, continued as z^(1/3) right of the imaginary
// axis and -(-z)^(1/3) left of it, as abs is. Where z touches the axis,
// analytic mode has no bound (cbrt has a branch point at 0); otherwise a
// real z there gives the real ball that holds the root of each x in it.
inline Ball cbrt(const Ball& z)
{
    const slong precision = ball_precision();
    const arb_srcptr real = acb_realref(z.get());
    Ball result;
    if (arb_is_positive(real)) {
        acb_root_ui(result.get(), z.get(), 3, precision);
        return result;
    }
    if (arb_is_negative(real)) {
        acb_neg(result.get(), z.get());
        acb_root_ui(result.get(), result.get(), 3, precision);
        acb_neg(result.get(), result.get());
        return result;
    }
    if (ball_analytic() || !arb_is_zero(acb_imagref(z.get()))) {
        return ball_detail::indeterminate();
    }
    cbrt_hull(acb_realref(result.get()), real, precision);
    return result;
}

// The principal z^w; a whole w, such as the 2 of x^2, has no branch cut.
inline Ball pow(const Ball& z, const Ball& w)
{
    Ball result;
    acb_pow_analytic(result.get(), z.get(), w.get(), ball_analytic(), ball_precision());
    return result;
}

inline bool isfinite(const Ball& z)
{
    return acb_is_finite(z.get()) != 0;
}

// The real ball [from, from + 2r] with r >= (to - from) / 2, whose lower end
// is from exactly, so that a piece from 0 holds no negative x (series.hpp's
// powers from zero need that).
inline void ball_over(arb_t x, double from, double to)
{
    arf_t lower;
    arf_t half_width;
    arf_init(lower);
    arf_init(half_width);
    arf_set_d(lower, from);
    arf_set_d(half_width, to);
    arf_sub(half_width, half_width, lower, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(half_width, half_width, -1);
    arf_get_mag(arb_radref(x), half_width);
    arf_set_mag(half_width, arb_radref(x));
    arf_add(arb_midref(x), lower, half_width, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_clear(half_width);
    arf_clear(lower);
}

// The double nearest x's real midpoint, or 0 where x holds 0: a part of an
// error that is 0 as far as can be proven shows as 0.
inline double nearest_unless_zero(const Ball& x)
{
    return arb_contains_zero(x.real()) ? 0.0 : arf_get_d(arb_midref(x.real()), ARF_RND_NEAR);
}

}  // namespace quadrature
