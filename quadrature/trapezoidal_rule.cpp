#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"

namespace quadrature {

// The interior loop is ended by its count, n - 1, not by comparing x with b:
// the running x drifts by rounding, and a comparison could gain or lose the
// last interior point. The end point is b itself, not the running x.
double trapezoidal_rule(double a, double b, double n)
{
    const double h = (b - a) / n;
    double x = a;
    double sum = integrand(x);
    x = x + h;
    for (double interior = 1.0; interior <= n - 1.0; interior = interior + 1.0) {
        sum = 2.0 * integrand(x) + sum;
        x = x + h;
    }
    sum = integrand(b) + sum;
    return ((b - a) * sum) / (2.0 * n);
}

}  // namespace quadrature
