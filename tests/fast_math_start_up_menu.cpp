// A stand-in for the menu, linked with the program's own console/main.cpp and
// with -ffast-math (the start-up's story: console/double_precision.hpp). By
// the time main() hands over to the menu, the start-up must have cleared the
// flush-to-zero that a -ffast-math link sets before main().
//
// The program exits 0 when a subnormal quotient survives here, 1 when it is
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
        std::puts("subnormals survive the program's start-up");
        return 0;
    }
    std::puts("DBL_MIN / 2 is flushed to zero when the menu starts");
    return 1;
}

}  // namespace console
