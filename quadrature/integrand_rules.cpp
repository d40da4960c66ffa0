// The composite rules and Romberg integration over the program's integrand.

#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"
#include "quadrature/romberg.hpp"

namespace quadrature {

double midpoint_rule(double a, double b, double n)
{
    return midpoint_rule(integrand, a, b, n);
}

double trapezoidal_rule(double a, double b, double n)
{
    return trapezoidal_rule(integrand, a, b, n);
}

double simpson_rule(double a, double b, double n)
{
    return simpson_rule(integrand, a, b, n);
}

int romberg_table(double a, double b, RombergTable& table)
{
    return romberg_table(integrand, a, b, ROMBERG_SIZE - 1, table).last_row;
}

}  // namespace quadrature
