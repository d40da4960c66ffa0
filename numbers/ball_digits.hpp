// The decimal digits a ball proves: the most significant digits, up to a
// limit, to which every number in the ball rounds alike. Rounding to nearest
// is monotone, so it is enough that the ball's two ends round alike; the
// digits are then the correctly rounded digits of whatever the ball holds.
#pragma once

#include <arb.h>
#include <mpfr.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace quadrature {

// end rounded to digits significant digits (at most 60): its digit string
// in text, a '-' first where it is negative, and its decimal exponent
// (value = 0.DIGITS x 10^exponent).
inline void round_to_digits(const arf_t end, int digits, char* text, long& exponent)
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

namespace ball_digits_detail {

inline bool ends_round_alike(const arf_t lower, const arf_t upper, int digits)
{
    char lower_text[80];
    char upper_text[80];
    long lower_exponent = 0;
    long upper_exponent = 0;
    round_to_digits(lower, digits, lower_text, lower_exponent);
    round_to_digits(upper, digits, upper_text, upper_exponent);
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

}  // namespace quadrature
