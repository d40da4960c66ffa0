// The decimal digits a ball proves: the most significant digits, up to a
// limit, to which every number in the ball rounds alike. Rounding to nearest
// is monotone, so it is enough that the ball's two ends round alike; the
// digits are then the correctly rounded digits of whatever the ball holds.
#pragma once

#include <arb.h>
#include <mpfr.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace quadrature {

namespace ball_digits_detail {

// end rounded to digits significant digits: its digit string in text and
// its decimal exponent (value = 0.DIGITS x 10^exponent).
inline void round_end(const arf_t end, int digits, char* text, long& exponent)
{
    mpfr_t exact;
    mpfr_init2(exact, arf_bits(end) > 2 ? static_cast<mpfr_prec_t>(arf_bits(end)) : 2);
    arf_get_mpfr(exact, end, MPFR_RNDN);  // exact: the precision holds every bit
    mpfr_exp_t decimal_exponent = 0;
    char* rounded = mpfr_get_str(nullptr, &decimal_exponent, 10, static_cast<std::size_t>(digits), exact, MPFR_RNDN);
    std::snprintf(text, static_cast<std::size_t>(digits) + 2, "%s", rounded);
    exponent = decimal_exponent;
    mpfr_free_str(rounded);
    mpfr_clear(exact);
}

inline bool ends_round_alike(const arf_t lower, const arf_t upper, int digits)
{
    char lower_text[80];
    char upper_text[80];
    long lower_exponent = 0;
    long upper_exponent = 0;
    round_end(lower, digits, lower_text, lower_exponent);
    round_end(upper, digits, upper_text, upper_exponent);
    return lower_exponent == upper_exponent && std::strcmp(lower_text, upper_text) == 0;
}

}  // namespace ball_digits_detail

// The most significant digits, at most max_digits (at most 60), that every
// number in x shares when rounded to them; 0 where x holds 0 or is not
// finite.
inline int proven_digits(const arb_t x, int max_digits)
{
    if (!arb_is_finite(x) || arb_contains_zero(x)) {
        return 0;
    }
    arf_t lower;
    arf_t upper;
    arf_init(lower);
    arf_init(upper);
    arb_get_lbound_arf(lower, x, ARF_PREC_EXACT);
    arb_get_ubound_arf(upper, x, ARF_PREC_EXACT);
    int digits = 0;
    for (int d = max_digits; d > 0 && digits == 0; --d) {
        digits = ball_digits_detail::ends_round_alike(lower, upper, d) ? d : 0;
    }
    arf_clear(lower);
    arf_clear(upper);
    return digits;
}

namespace ball_digits_detail {

// The digit string rounded (as mpfr_get_str writes it: an optional '-',
// then digits significant digits, value = 0.DIGITS x 10^exponent) in the
// style of printf's %.*g that keeps trailing zeros.
inline void write_digits(const char* rounded, long exponent, int digits, char* text, std::size_t size)
{
    const bool negative = rounded[0] == '-';
    const char* d = rounded + (negative ? 1 : 0);
    const long scientific = exponent - 1;  // of the first digit
    char out[128];
    std::size_t used = 0;
    auto put = [&out, &used](const char* part, std::size_t length) {
        for (std::size_t i = 0; i < length && used + 1 < sizeof out; ++i) {
            out[used++] = part[i];
        }
    };
    const auto count = static_cast<std::size_t>(digits);
    put("-", negative ? 1 : 0);
    if (scientific < -4 || scientific >= digits) {
        put(d, 1);
        put(".", count > 1 ? 1 : 0);
        put(d + 1, count - 1);
        char power[16];
        const int length =
            std::snprintf(power, sizeof power, "e%c%02ld", scientific < 0 ? '-' : '+', std::labs(scientific));
        put(power, static_cast<std::size_t>(length));
    } else if (scientific < 0) {
        put("0.", 2);
        for (long i = -1; i > scientific; --i) {
            put("0", 1);
        }
        put(d, count);
    } else {
        const auto whole = static_cast<std::size_t>(scientific + 1);
        put(d, whole);
        put(".", count > whole ? 1 : 0);
        put(d + whole, count - whole);
    }
    out[used] = '\0';
    std::snprintf(text, size, "%s", out);
}

}  // namespace ball_digits_detail

// x's value rounded to digits significant digits (as proven_digits gives),
// in the style of printf's %.*g that keeps trailing zeros, since those are
// proven too: 1.640533333, 0.0003333333333, 2.5e+20.
inline void format_digits(const arb_t x, int digits, char* text, std::size_t size)
{
    arf_t mid;
    arf_init(mid);
    arf_set(mid, arb_midref(x));
    char rounded[80];
    long exponent = 0;
    ball_digits_detail::round_end(mid, digits, rounded, exponent);
    arf_clear(mid);
    ball_digits_detail::write_digits(rounded, exponent, digits, text, size);
}

// How far x's numbers may lie from shown, a decimal number: an upper bound
// of |x - shown| to 2 significant digits rounded up, in format_digits'
// style (0.064, 3.2, 1.0e-40), so that "shown within it" holds of all of x.
inline void format_distance_bound(const arb_t x, const char* shown, char* text, std::size_t size)
{
    constexpr slong PRECISION = 128;
    arb_t difference;
    arb_init(difference);
    arb_set_str(difference, shown, PRECISION);  // a ball that holds the decimal
    arb_sub(difference, x, difference, PRECISION);
    arf_t distance;
    arf_init(distance);
    arb_get_abs_ubound_arf(distance, difference, PRECISION);
    mpfr_t exact;
    mpfr_init2(exact, PRECISION);
    arf_get_mpfr(exact, distance, MPFR_RNDU);
    if (mpfr_zero_p(exact) != 0) {
        std::snprintf(text, size, "0");
    } else {
        mpfr_exp_t exponent = 0;
        char* rounded = mpfr_get_str(nullptr, &exponent, 10, 2, exact, MPFR_RNDU);
        ball_digits_detail::write_digits(rounded, exponent, 2, text, size);
        mpfr_free_str(rounded);
    }
    mpfr_clear(exact);
    arf_clear(distance);
    arb_clear(difference);
}

// x > 0, a proven upper bound, to 3 significant digits rounded up, as %.2e
// writes it (2.35e-04), so that the text is an upper bound still: %.2e
// rounds to nearest, and would show 2.3449e-4 as 2.34e-04.
inline void format_upper_bound(double x, char* text, std::size_t size)
{
    mpfr_t exact;
    mpfr_init2(exact, 53);
    mpfr_set_d(exact, x, MPFR_RNDN);  // exact: a double has 53 bits
    mpfr_exp_t exponent = 0;
    char* rounded = mpfr_get_str(nullptr, &exponent, 10, 3, exact, MPFR_RNDU);
    const long scientific = static_cast<long>(exponent) - 1;  // of the first digit
    std::snprintf(text, size, "%c.%se%c%02ld", rounded[0], rounded + 1, scientific < 0 ? '-' : '+',
                  std::labs(scientific));
    mpfr_free_str(rounded);
    mpfr_clear(exact);
}

// The shortest decimal within [from, to], at most 17 digits: 0 for the
// piece [0, 1.5e-154] that sqrt(x) leaves without a bound.
inline void format_shortest_within(double from, double to, char* text, std::size_t size)
{
    for (int digits = 1; digits <= 17; ++digits) {
        for (const double end : {from, to}) {
            std::snprintf(text, size, "%.*g", digits, end);
            const double value = std::strtod(text, nullptr);
            if (from <= value && value <= to) {
                return;
            }
        }
    }
    std::snprintf(text, size, "%.17g", from);
}

}  // namespace quadrature
