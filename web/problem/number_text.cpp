/*
 * Turns balls and bounds into decimal text that claims no more than they prove. A rounding step
 * gives a string of digits and a decimal exponent, which write_digits() lays out with a point or a
 * power of ten; format_upper_bound() lays out its own. Bounds are rounded upward at each step.
 * reference_text() writes the digits first and then bounds the distance to that very text, so that
 * the rounding of the digits is counted too.
 */
#include "web/problem/number_text.hpp"

#include "numbers/ball_digits.hpp"

#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace web {

namespace {

// The digit string rounded (as mpfr_get_str writes it: an optional '-',
// then digits significant digits, value = 0.DIGITS x 10^exponent) in the
// style of printf's %.*g that keeps trailing zeros.
void write_digits(const char* rounded, long exponent, int digits, char* text, std::size_t size)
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
    // Ten digits 3333333333 with exponent -3 have scientific -4 and give 0.0003333333333; two
    // digits 25 with exponent 21 have scientific 20 and give 2.5e+20.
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

}  // namespace

void format_digits(const arb_t x, int digits, char* text, std::size_t size)
{
    arf_t mid;
    arf_init(mid);
    // Only the midpoint is rounded: the radius has no say here, so the caller answers for how many
    // digits are meaningful.
    arf_set(mid, arb_midref(x));
    char rounded[80];
    long exponent = 0;
    quadrature::round_to_digits(mid, digits, rounded, exponent);
    arf_clear(mid);
    write_digits(rounded, exponent, digits, text, size);
}

void format_distance_bound(const arb_t x, const char* shown, char* text, std::size_t size)
{
    constexpr slong PRECISION = 128;
    arb_t difference;
    arb_init(difference);
    arb_set_str(difference, shown, PRECISION);  // a ball that holds the decimal
    arb_sub(difference, x, difference, PRECISION);
    arf_t distance;
    arf_init(distance);
    // The largest |difference| over the whole ball; the conversions below round up as well, so a
    // bound of 0.0632 becomes the digits 64 with exponent -1, shown as 0.064.
    arb_get_abs_ubound_arf(distance, difference, PRECISION);
    mpfr_t exact;
    mpfr_init2(exact, PRECISION);
    arf_get_mpfr(exact, distance, MPFR_RNDU);
    // Zero has no first significant digit for an exponent to count from, so it is written apart.
    if (mpfr_zero_p(exact) != 0) {
        std::snprintf(text, size, "0");
    } else {
        mpfr_exp_t exponent = 0;
        char* rounded = mpfr_get_str(nullptr, &exponent, 10, 2, exact, MPFR_RNDU);
        write_digits(rounded, exponent, 2, text, size);
        mpfr_free_str(rounded);
    }
    mpfr_clear(exact);
    arf_clear(distance);
    arb_clear(difference);
}

void format_upper_bound(double x, char* text, std::size_t size)
{
    mpfr_t exact;
    mpfr_init2(exact, 53);
    mpfr_set_d(exact, x, MPFR_RNDN);  // exact: a double has 53 bits
    mpfr_exp_t exponent = 0;
    // 2.3449e-4 gives 235 with exponent -3, so scientific is -4 and the text 2.35e-04; 9.999
    // carries to 100 with exponent 2, shown as 1.00e+01.
    char* rounded = mpfr_get_str(nullptr, &exponent, 10, 3, exact, MPFR_RNDU);
    const long scientific = static_cast<long>(exponent) - 1;  // of the first digit
    std::snprintf(text, size, "%c.%se%c%02ld", rounded[0], rounded + 1, scientific < 0 ? '-' : '+',
                  std::labs(scientific));
    mpfr_free_str(rounded);
    mpfr_clear(exact);
}

void format_shortest_within(double from, double to, char* text, std::size_t size)
{
    // For [0.1234, 0.1312], one digit gives 0.1 from both ends, outside; two digits give 0.12,
    // still outside, then 0.13, which is returned. The test is on the text read back, since
    // rounding an end can carry it out of the interval.
    for (int digits = 1; digits <= 17; ++digits) {
        for (const double end : {from, to}) {
            std::snprintf(text, size, "%.*g", digits, end);
            const double value = std::strtod(text, nullptr);
            if (from <= value && value <= to) {
                return;
            }
        }
    }
    // Reached only where from <= to does not hold: otherwise from at 17 digits reads back as
    // itself and is returned above.
    std::snprintf(text, size, "%.17g", from);
}

ReferenceText reference_text(const quadrature::ReferenceIntegral& reference)
{
    constexpr int UNSETTLED_DIGITS = 2;
    ReferenceText shown{};
    const arb_srcptr value = reference.value.real();
    if (reference.digits > 0) {
        format_digits(value, reference.digits, shown.digits, sizeof shown.digits);
    } else if (arb_contains_zero(value)) {
        std::snprintf(shown.digits, sizeof shown.digits, "0");
    } else {
        format_digits(value, UNSETTLED_DIGITS, shown.digits, sizeof shown.digits);
    }
    format_distance_bound(value, shown.digits, shown.within, sizeof shown.within);
    return shown;
}

}  // namespace web
