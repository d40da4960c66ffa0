// A stand-in for the menu, in two programs linked with -ffast-math (the
// start-up's story: console/double_precision.hpp):
// - with the program's own console/main.cpp, whose start-up must have
//   cleared the flush-to-zero that such a link sets before main();
// - with a main() of its own and no start-up (FAST_MATH_LINK_PROBE), which
//   shows whether the link sets one at all on this target.
//
// Either exits 0 when a subnormal quotient survives here, 1 when it is
// flushed. The stand-in replaces console::run_menu, so the library's menu is
// not linked and the program reads nothing.

#include "console/menu.hpp"

#include <cfloat>
#include <cstdio>

namespace console {

int run_menu(std::FILE* /*input*/)
{
    volatile double smallest_normal = DBL_MIN;  // volatile: divided at run time
    volatile double half = smallest_normal / 2.0;
    if (half > 0.0) {
        std::puts("DBL_MIN / 2 survives as a subnormal when the menu starts");
        return 0;
    }
    std::puts("DBL_MIN / 2 is flushed to zero when the menu starts");
    return 1;
}

}  // namespace console

#if defined(FAST_MATH_LINK_PROBE)
int main()
{
    return console::run_menu(stdin);
}
#endif
