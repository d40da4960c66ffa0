// Romberg integration of integrand() over [a, b].
//
// Row k, column 1 of the table is the trapezoidal estimate with 2^(k-1)
// panels; column j (2 <= j <= k) is its (j-1)-th Richardson extrapolation:
//
//   R[k][j] = (R[k][j-1] - R[k-1][j-1]) / (4^(j-1) - 1) + R[k][j-1].
//
// romberg_table() builds rows 1, 2, ... and returns the number k of the last
// row built: the first row in which two neighbouring entries differ by less
// than ROMBERG_TOLERANCE, or 49 if none does. Rows and columns count from 1;
// row 0 and column 0 are never used. Row k holds exactly k entries; cells to
// the right of the diagonal are neither written nor read. The caller owns the
// table and need not clear it: every cell that is read has been written first
// by the same call. Nothing is allocated.
#pragma once

#include <array>

namespace quadrature {

inline constexpr int ROMBERG_SIZE = 50;
inline constexpr double ROMBERG_TOLERANCE = 1e-9;

using RombergTable = std::array<std::array<double, ROMBERG_SIZE>, ROMBERG_SIZE>;

int romberg_table(double a, double b, RombergTable& table);

}  // namespace quadrature
