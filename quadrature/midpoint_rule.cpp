#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"

#include <cassert>

namespace quadrature {

// Sums f at the odd nodes a + h, a + 3h, ..., b - h. The test follows each
// step, and the last step leaves x near b + h, a full h clear of b, so
// rounding in x never adds or drops a point.
double midpoint_rule(double a, double b, double n)
{
    assert(rule_arguments_valid(a, b, n));
    const double h = (b - a) / n;
    double x = a + h;
    double sum = 0.0;
    do {
        sum = integrand(x) + sum;
        x = 2.0 * h + x;
    } while (x < b);
    return (((b - a) * sum) * 2.0) / n;
}

}  // namespace quadrature
