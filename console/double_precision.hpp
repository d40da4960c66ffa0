// Makes every floating-point operation round to double at once.
//
// Where doubles are carried in a wider format (the x87 unit, FLT_EVAL_METHOD
// == 2), sums and products would keep 64-bit significands between steps and
// print other digits; use_double_precision() sets the unit's precision to 53
// bits. On x86-64 and ARM64, and on 32-bit x86 built for SSE2 (the default
// here), every double operation already rounds to double and FLT_EVAL_METHOD
// is 0.
//
// On every target it first restores round to nearest with subnormal results
// kept, which a start-up linked with -ffast-math changes. Call it once at
// start-up, before any arithmetic.
#pragma once

namespace console {

void use_double_precision();

}  // namespace console
