// The result files, one per method, each rewritten whole in the current
// directory. Both writers return true when the file was written completely;
// otherwise they have reported the failure on standard error.
//
// The printing below serves any integrand: the program's, against
// REFERENCE_VALUE, and a typed one, against its own reference value.
#pragma once

#include "quadrature/composite_rules.hpp"
#include "quadrature/romberg.hpp"

#include <cstdio>

namespace console {

// Each method's file and the title its sweep starts with; Romberg's file has
// none. Method k is entry k - 1.
struct MethodFile {
    const char* name;
    const char* title;
};
inline constexpr int METHOD_COUNT = 4;
inline constexpr MethodFile METHOD_FILES[METHOD_COUNT] = {
    {"Result_1.txt", "[ Calculated by Midpoint Method ]\n\n"},
    {"Result_2.txt", "[ Calculated by Trapezoidal Method ]\n\n"},
    {"Result_3.txt", "[ Calculated by Simpson Method ]\n\n"},
    {"Result_4.txt", ""},
};

// A sweep starts at n = SWEEP_START and doubles n by addition while it is
// below SWEEP_LIMIT: n = 2, 4, ..., 8192. The test follows each row, so
// SWEEP_LIMIT itself is never visited.
inline constexpr double SWEEP_START = 2.0;
inline constexpr double SWEEP_LIMIT = 16384.0;

template <class Visit> constexpr void for_each_sweep_n(Visit&& visit)
{
    double n = SWEEP_START;
    do {
        visit(n);
        n = n + n;
    } while (n < SWEEP_LIMIT);
}

inline constexpr int SWEEP_ROWS = [] {
    int rows = 0;
    for_each_sweep_n([&rows](double) { ++rows; });
    return rows;
}();

// The errors the reports print, in this order of operations:
// |value - reference| for a sweep row, and
// (|value - reference| / reference) * 100 for a Romberg row.
double absolute_error(double value, double reference);
double percent_error(double value, double reference);

// A sweep file: the title and the column header, then one row per n with
// the value and its absolute error.
void print_sweep_header(std::FILE* file, const char* title);
void print_sweep_row(std::FILE* file, double n, double value, double reference);

// A Romberg file: rows 1 to last_row of the triangle, each numbered and
// followed by the percent error of its last entry.
void print_romberg_rows(std::FILE* file, const quadrature::RombergTable& table, int last_row, double reference);

// Convergence sweep of the program's integral into file_name.
bool run_sweep(quadrature::QuadratureRule rule, const char* file_name, const char* title);

// Romberg report of the program's integral, "Result_4.txt": the triangle of
// rows that romberg_table() built.
bool write_romberg_report();

}  // namespace console
