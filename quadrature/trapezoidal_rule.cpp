#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"

#include <cassert>
#include <cstdint>

namespace quadrature {

// The interior loop is ended by its count, n - 1, not by comparing x with b:
// the running x drifts by rounding, and a comparison could gain or lose the
// last interior point. The end point is b itself, not the running x.
double trapezoidal_rule(double a, double b, double n)
{
    assert(rule_arguments_valid(a, b, n));
    const double h = (b - a) / n;
    double x = a;
    double sum = integrand(x);
    x = x + h;
    const auto interior_points = static_cast<std::int64_t>(n) - 1;
    for (std::int64_t i = 0; i < interior_points; ++i) {
        sum = 2.0 * integrand(x) + sum;
        x = x + h;
    }
    sum = integrand(b) + sum;
    return ((b - a) * sum) / (2.0 * n);
}

}  // namespace quadrature
