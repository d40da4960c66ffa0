// The result files, one per method, each rewritten whole in the current
// directory. Both writers return true when the file was written completely;
// otherwise they have reported the failure on standard error.
#pragma once

#include "quadrature/composite_rules.hpp"

namespace console {

// A sweep starts at n = SWEEP_START and doubles n while it is below
// SWEEP_LIMIT: n = 2, 4, ..., 8192.
inline constexpr double SWEEP_START = 2.0;
inline constexpr double SWEEP_LIMIT = 16384.0;

// The errors the reports print, measured against REFERENCE_VALUE in this
// order of operations: |value - REFERENCE_VALUE| for a sweep row, and
// (|value - REFERENCE_VALUE| / REFERENCE_VALUE) * 100 for a Romberg row.
double absolute_error(double value);
double percent_error(double value);

// Convergence sweep: the rule over [LOWER_LIMIT, UPPER_LIMIT], one row per n
// with the value and its absolute error against REFERENCE_VALUE, under the
// given title and a column header.
bool run_sweep(quadrature::QuadratureRule rule, const char* file_name, const char* title);

// Romberg report, "Result_4.txt": the triangle of rows that romberg_table()
// built, each row numbered and followed by the percent error of its last entry.
bool write_romberg_report();

}  // namespace console
