// Romberg integration of f over [a, b].
//
// Row k, column 1 of the table is the trapezoidal estimate with 2^(k-1)
// panels; column j (2 <= j <= k) is its (j-1)-th Richardson extrapolation:
//
//   R[k][j] = (R[k][j-1] - R[k-1][j-1]) / (4^(j-1) - 1) + R[k][j-1].
//
// romberg_table() builds rows 1, 2, ... up to a row limit and stops at the
// first row in which two neighbouring entries differ by less than
// ROMBERG_TOLERANCE, or a tolerance of the caller's. The program's form, over integrand(), has the limit
// ROMBERG_SIZE - 1 and returns the last row's number. Rows and columns count
// from 1; row 0 and column 0 are never used. Row k holds exactly k entries;
// cells to the right of the diagonal are neither written nor read. The
// caller owns the table and need not clear it: every cell that is read has
// been written first by the same call. Nothing is allocated.
//
// Row k costs 2^(k-2) evaluations of f, so the limit bounds the work: an f
// that never settles to 1e-9 in absolute terms, such as 1e6 sin(x), stops
// there.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace quadrature {

inline constexpr int ROMBERG_SIZE = 50;
inline constexpr double ROMBERG_TOLERANCE = 1e-9;

using RombergTable = std::array<std::array<double, ROMBERG_SIZE>, ROMBERG_SIZE>;

struct RombergRows {
    int last_row;    // the number of the last row built
    bool converged;  // whether that row met the tolerance, rather than the limit
};

namespace romberg_detail {

using Row = std::array<double, ROMBERG_SIZE>;

// Row k has 2^(k-2) new points, with odd numerators 2i - 1 up to 2^(k-1) - 1;
// the last row, ROMBERG_SIZE - 1, needs ROMBERG_SIZE - 2 bits for them.
using PointIndex = std::int64_t;
static_assert(std::numeric_limits<PointIndex>::digits >= ROMBERG_SIZE - 2,
              "the new-point index of the last row must not overflow");

// Sum of f at the 2^(k-2) mid-points of the panels of row k - 1. Each point
// is computed from its index, not stepped, so no rounding accumulates in x.
// The length is divided by 2^(k-1) before it is multiplied: while that
// quotient is a normal double the division is exact, so x is the same double
// as (2i - 1) * length / 2^(k-1), and no product overflows for a length
// near the largest double.
template <class Integrand> double new_points_sum(Integrand&& f, double a, double length, int k)
{
    double sum = 0.0;
    const double panel = length / std::pow(2.0, k - 1);
    for (PointIndex i = 1; std::pow(2.0, k - 2) >= static_cast<double>(i); ++i) {
        const double x = static_cast<double>(2 * i - 1) * panel + a;
        sum = f(x) + sum;
    }
    return sum;
}

// True when two neighbouring entries of row k agree to within the tolerance;
// the leftmost pair is tried first.
inline bool row_has_converged(const Row& row, int k, double tolerance)
{
    for (std::size_t j = 1; j < static_cast<std::size_t>(k); ++j) {
        if (std::fabs(row[j + 1] - row[j]) < tolerance) {
            return true;
        }
    }
    return false;
}

}  // namespace romberg_detail

// row_limit: from 2 to ROMBERG_SIZE - 1. tolerance: the program's, or a
// student's on the page; a tolerance of 0 is never met, and builds every
// row to the limit.
template <class Integrand>
RombergRows romberg_table(Integrand&& f, double a, double b, int row_limit, RombergTable& table,
                          double tolerance = ROMBERG_TOLERANCE)
{
    const double length = b - a;
    table[1][1] = ((f(b) + f(a)) * length) / 2.0;

    for (int k = 2; k <= row_limit; ++k) {
        const auto last = static_cast<std::size_t>(k);
        romberg_detail::Row& row = table[last];
        const romberg_detail::Row& above = table[last - 1];

        // The trapezoid with twice the panels of the row above: its value,
        // halved, plus the new mid-points only.
        row[1] = ((length / std::pow(2.0, k - 2)) * romberg_detail::new_points_sum(f, a, length, k) + above[1]) / 2.0;

        // Richardson extrapolation, left to right.
        for (std::size_t j = 2; j <= last; ++j) {
            const double divisor = std::pow(4.0, static_cast<double>(j - 1)) - 1.0;
            row[j] = (row[j - 1] - above[j - 1]) / divisor + row[j - 1];
        }

        if (romberg_detail::row_has_converged(row, k, tolerance)) {
            return {k, true};
        }
    }
    return {row_limit, false};
}

int romberg_table(double a, double b, RombergTable& table);

}  // namespace quadrature
