#include "quadrature/romberg.hpp"

#include "quadrature/integrand.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace quadrature {

namespace {

using Row = std::array<double, ROMBERG_SIZE>;

// Row k has 2^(k-2) new points, with odd numerators 2i - 1 up to 2^(k-1) - 1;
// the last row, ROMBERG_SIZE - 1, needs ROMBERG_SIZE - 2 bits for them.
using PointIndex = std::int64_t;
static_assert(std::numeric_limits<PointIndex>::digits >= ROMBERG_SIZE - 2,
              "the new-point index of the last row must not overflow");

// Sum of f at the 2^(k-2) mid-points of the panels of row k - 1. Each point
// is computed from its index, not stepped, so no rounding accumulates in x.
double new_points_sum(double a, double length, int k)
{
    double sum = 0.0;
    for (PointIndex i = 1; std::pow(2.0, k - 2) >= static_cast<double>(i); ++i) {
        const double x = (static_cast<double>(2 * i - 1) * length) / std::pow(2.0, k - 1) + a;
        sum = integrand(x) + sum;
    }
    return sum;
}

// True when two neighbouring entries of row k agree to within the tolerance;
// the leftmost pair is tried first.
bool row_has_converged(const Row& row, int k)
{
    for (std::size_t j = 1; j < static_cast<std::size_t>(k); ++j) {
        if (std::fabs(row[j + 1] - row[j]) < ROMBERG_TOLERANCE) {
            return true;
        }
    }
    return false;
}

}  // namespace

int romberg_table(double a, double b, RombergTable& table)
{
    const double length = b - a;
    table[1][1] = ((integrand(b) + integrand(a)) * length) / 2.0;

    for (int k = 2; k < ROMBERG_SIZE; ++k) {
        const auto last = static_cast<std::size_t>(k);
        Row& row = table[last];
        const Row& above = table[last - 1];

        // The trapezoid with twice the panels of the row above: its value,
        // halved, plus the new mid-points only.
        row[1] = ((length / std::pow(2.0, k - 2)) * new_points_sum(a, length, k) + above[1]) / 2.0;

        // Richardson extrapolation, left to right.
        for (std::size_t j = 2; j <= last; ++j) {
            const double divisor = std::pow(4.0, static_cast<double>(j - 1)) - 1.0;
            row[j] = (row[j - 1] - above[j - 1]) / divisor + row[j - 1];
        }

        if (row_has_converged(row, k)) {
            return k;
        }
    }
    return ROMBERG_SIZE - 1;
}

}  // namespace quadrature
