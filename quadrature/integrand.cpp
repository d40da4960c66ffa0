#include "quadrature/integrand.hpp"

#include <cmath>

namespace quadrature {

double integrand(double x)
{
    double t = 25.0 * x + 0.2;
    t = t - 200.0 * std::pow(x, 2.0);
    t = 675.0 * std::pow(x, 3.0) + t;
    t = t - 900.0 * std::pow(x, 4.0);
    return 400.0 * std::pow(x, 5.0) + t;
}

}  // namespace quadrature
