#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"

#include <cassert>

namespace quadrature {

// Each pass adds one odd node (weight 4) and the even node after it
// (weight 2). The loop stops with x at the last odd node, near b - h; the test
// is decided with a margin of h, never on a tie. Then the last odd node and
// b itself are added.
double simpson_rule(double a, double b, double n)
{
    assert(rule_arguments_valid(a, b, n));
    const double h = (b - a) / n;
    double x = a;
    double sum = integrand(x);
    x = x + h;
    while ((b - 2.0 * h) > x) {
        sum = 4.0 * integrand(x) + sum;
        x = x + h;
        sum = 2.0 * integrand(x) + sum;
        x = x + h;
    }
    sum = 4.0 * integrand(x) + sum;
    sum = integrand(b) + sum;
    return ((b - a) * sum) / (3.0 * n);
}

}  // namespace quadrature
