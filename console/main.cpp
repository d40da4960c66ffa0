// integrate: computes the integral of a fixed polynomial over [0, 0.8] by the
// method the user picks from a menu and writes the results to a text file.

#include "console/double_precision.hpp"
#include "console/menu.hpp"

#include <cstdio>

int main()
{
    console::use_double_precision();
    return console::run_menu(stdin);
}
