// The ball arithmetic built for WebAssembly (tools/build-ball-arithmetic-wasm):
// Arb's integrator, over FLINT, MPFR and GMP compiled as generic C, proves
// integrals known in closed form, an entire f and one with a branch point at
// an end, in balls that hold the value and are narrow.

#include <acb_calc.h>

#include <gtest/gtest.h>

namespace {

constexpr slong PRECISION = 170;  // bits, about 51 digits

int sine(acb_ptr value, const acb_t x, void*, slong order, slong precision)
{
    if (order > 1) {
        flint_abort();  // only values and analyticity are asked for
    }
    acb_sin(value, x, precision);
    return 0;
}

// Told where it is not analytic (x <= 0), so that the integrator bisects
// towards the end at 0 rather than trust a bound there.
int square_root(acb_ptr value, const acb_t x, void*, slong order, slong precision)
{
    if (order > 1) {
        flint_abort();
    }
    acb_sqrt_analytic(value, x, order != 0, precision);
    return 0;
}

struct Known {
    const char* name;
    acb_calc_func_t f;
    void (*b)(arb_t, slong);
    long numerator;  // of the integral over [0, b]
    long denominator;
};

TEST(BallArithmetic, ArbProvesFortyDigitsOfIntegralsKnownInClosedForm)
{
    const Known cases[] = {
        {"sin x on [0, pi]", sine, [](arb_t b, slong precision) { arb_const_pi(b, precision); }, 2, 1},
        {"sqrt x on [0, 1]", square_root, [](arb_t b, slong) { arb_one(b); }, 2, 3},
    };
    for (const Known& c : cases) {
        acb_t a, b, integral;
        mag_t tolerance;
        arb_t exact;
        acb_init(a);
        acb_init(b);
        acb_init(integral);
        mag_init(tolerance);
        arb_init(exact);
        c.b(acb_realref(b), PRECISION);
        mag_set_ui_2exp_si(tolerance, 1, -PRECISION);
        arb_set_si(exact, c.numerator);
        arb_div_si(exact, exact, c.denominator, PRECISION);

        EXPECT_EQ(acb_calc_integrate(integral, c.f, nullptr, a, b, PRECISION, tolerance, nullptr, PRECISION),
                  ARB_CALC_SUCCESS)
            << c.name;
        EXPECT_TRUE(arb_overlaps(acb_realref(integral), exact)) << c.name;
        EXPECT_TRUE(arb_contains_zero(acb_imagref(integral))) << c.name;
        // 40 digits need 133 bits.
        EXPECT_GE(acb_rel_accuracy_bits(integral), 133) << c.name;

        acb_clear(a);
        acb_clear(b);
        acb_clear(integral);
        mag_clear(tolerance);
        arb_clear(exact);
    }
}

}  // namespace
