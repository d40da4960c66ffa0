// Romberg's table as the page builds it with a student's tolerance
// (quadrature/romberg.hpp), shared by the program's module and the typed
// f's: the rows to its stop and as many past it as asked for, up to the
// typed f's row limit, so that a student sees what the rows after the stop
// would have given.
#pragma once

#include "quadrature/finite_values.hpp"
#include "quadrature/romberg.hpp"
#include "web/entry/entry_text.hpp"
#include "web/problem/typed_reports.hpp"

#include <cstddef>

namespace web {

// The tolerances a student may choose: as adaptive Simpson's.
inline constexpr double ROMBERG_FINEST_TOLERANCE = 1e-15;
inline constexpr double ROMBERG_COARSEST_TOLERANCE = 1.0;

// {"rows": [[R(k, 1), ..., R(k, k)], ...], "stop": {"row", "converged"}}:
// the rows from 1 to the stop's and rows_past after it, each row k having
// taken 2^(k-1) + 1 values of f in all. Refused where f is not finite at a
// point the rows take, or for a tolerance or count outside those offered.
template <class Integrand> const char* romberg_trace(Integrand& f, double a, double b, double tolerance, int rows_past)
{
    if (!(tolerance >= ROMBERG_FINEST_TOLERANCE && tolerance <= ROMBERG_COARSEST_TOLERANCE) || rows_past < 0 ||
        rows_past > TYPED_ROMBERG_ROW_LIMIT) {
        return refused(NOT_OFFERED);
    }
    static quadrature::RombergTable table;
    quadrature::NonFinitePoint<double> first;
    auto watched = quadrature::watch_finite(f, first);
    const quadrature::RombergRows stop =
        quadrature::romberg_table(watched, a, b, TYPED_ROMBERG_ROW_LIMIT, table, tolerance);
    const int last =
        stop.last_row + rows_past < TYPED_ROMBERG_ROW_LIMIT ? stop.last_row + rows_past : TYPED_ROMBERG_ROW_LIMIT;
    if (last > stop.last_row) {
        quadrature::romberg_table(watched, a, b, last, table, 0.0);  // the same rows, and those after
    }
    if (first.found) {
        MethodOutcome outcome;
        outcome.non_finite = first;
        static char why[160];
        describe_failure(4, outcome, why, sizeof why);
        return refused(why);
    }
    JsonWriter json = answer();
    begin_object(json);
    key(json, "rows");
    begin_array(json);
    for (int k = 1; k <= last; ++k) {
        begin_array(json);
        for (int j = 1; j <= k; ++j) {
            number(json, table[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]);
        }
        end_array(json);
    }
    end_array(json);
    key(json, "stop");
    begin_object(json);
    integer_member(json, "row", stop.last_row);
    boolean_member(json, "converged", stop.converged);
    end_object(json);
    end_object(json);
    return finish_json(json);
}

}  // namespace web
