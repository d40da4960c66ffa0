// Linked with -ffast-math, which makes GCC and Clang link crtfastmath.o: a
// start-up routine that sets the processor to flush subnormal results to
// zero before main runs. use_double_precision() must undo that, so that a
// user's link flags cannot change a digit.
//
// Exits 0 when a subnormal quotient survives after the call, 1 when it is
// flushed, and 77 (skipped) when no flushing was set up to begin with.

#include "console/double_precision.hpp"

#include <cfloat>
#include <cstdio>

namespace {

bool subnormals_survive()
{
    volatile double smallest_normal = DBL_MIN;  // volatile: divided at run time
    volatile double half = smallest_normal / 2.0;
    return half > 0.0;
}

}  // namespace

int main()
{
    const bool flushed_at_start = !subnormals_survive();
    console::use_double_precision();
    if (!subnormals_survive()) {
        std::puts("DBL_MIN / 2 is still flushed to zero after use_double_precision()");
        return 1;
    }
    if (!flushed_at_start) {
        std::puts("skipped: this target's start-up did not flush subnormals");
        return 77;
    }
    std::puts("the start-up's flush-to-zero was cleared");
    return 0;
}
