#include "console/reports.hpp"
#include "quadrature/integrand.hpp"

#include <cmath>

namespace console {

double absolute_error(double value)
{
    return std::fabs(value - quadrature::REFERENCE_VALUE);
}

double percent_error(double value)
{
    return (std::fabs(value - quadrature::REFERENCE_VALUE) / quadrature::REFERENCE_VALUE) * 100.0;
}

}  // namespace console
