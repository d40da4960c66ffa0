#include "console/reports.hpp"

#include <cmath>

namespace console {

double absolute_error(double value, double reference)
{
    return std::fabs(value - reference);
}

double percent_error(double value, double reference)
{
    return (std::fabs(value - reference) / reference) * 100.0;
}

}  // namespace console
