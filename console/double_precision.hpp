// The program's arithmetic, set once at start-up: every floating-point
// operation rounds to nearest double at once, and subnormal results are kept.
//
// Where doubles are carried in a wider format (the x87 unit, FLT_EVAL_METHOD
// == 2), sums and products would keep 64-bit significands between steps and
// print other digits. The x87 is used only when chosen (INTEGRATE_X87_MATH,
// which defines the macro of that name); use_double_precision() then sets the
// unit's precision to 53 bits. Otherwise such a build stops with an error. On
// x86-64 and ARM64, and on 32-bit x86 built for SSE2 (the default here),
// every double operation already rounds to double and FLT_EVAL_METHOD is 0.
//
// Compile flags keep fast-math out of the arithmetic, but a -ffast-math or
// -Ofast on the link line still makes GCC and Clang link crtfastmath.o, which
// sets the processor to flush subnormal results to zero before main() runs;
// MinGW-w64 links an equivalent. No flag can undo that, so
// use_double_precision() first restores round to nearest with subnormals
// kept: the C library's default environment (fesetenv(FE_DFL_ENV)), or on
// Windows the runtime's rounding and denormal controls (_controlfp_s).
//
// Call it once at start-up, before any arithmetic. The test
// program_start_up_keeps_subnormals_after_a_fast_math_link links the
// program's own main() with -ffast-math and checks it.
#pragma once

#include <cfloat>

namespace console {

void use_double_precision();

// Whether results between steps keep a wider exponent than double's, as on
// the x87, whose precision control narrows the significand only: a sum past
// the largest double may then come back within range before it is stored.
inline constexpr bool WIDER_EXPONENT_BETWEEN_STEPS = FLT_EVAL_METHOD == 2;

}  // namespace console
