// The four result files for any integrand f over [a, b], with the errors
// measured against a given reference value: the program's files, for a
// function the user typed. Where there is no reference (NaN), each error
// cell says "not computed" instead.
//
// Unlike the program's own reports, these compute every value before the
// file is opened. A method that meets a value of f that is not finite, or a
// sum that overflows, writes no file: the outcome says where, and
// describe_failure() says it in words.
#pragma once

#include "console/general_format.hpp"
#include "console/reports.hpp"
#include "console/result_file.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/finite_values.hpp"
#include "quadrature/romberg.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace web {

// Row k of the Romberg table costs 2^(k-2) evaluations, so rows 1 to 20 cost
// about a million: well under a second for a typed f in a browser.
inline constexpr int TYPED_ROMBERG_ROW_LIMIT = 20;

struct MethodOutcome {
    bool written = false;                              // the file is complete
    quadrature::NonFinitePoint<double> non_finite;     // where f first was not
    double overflow_n = 0.0;                           // f finite, but the rule's result not
    quadrature::RombergRows romberg{0, false};         // method 4's stop
    std::array<double, console::SWEEP_ROWS> values{};  // methods 1 to 3: each row's value
    int rows = 0;                                      // computed, one a row of the file
};

// Method 1 to 3: the composite rule of that number.
template <class Integrand> double apply_rule(int method, Integrand&& f, double a, double b, double n)
{
    return quadrature::composite_rule(static_cast<quadrature::Rule>(method), f, a, b, n);
}

namespace typed_detail {

inline constexpr char NOT_COMPUTED[] = "not computed";

inline void print_row(std::FILE* file, double n, double value, double reference)
{
    if (std::isnan(reference)) {
        std::fprintf(file, "%.0f \t%.8f \t%s \n", n, value, NOT_COMPUTED);
    } else {
        console::print_sweep_row(file, n, value, reference);
    }
}

// Romberg's rows as the program prints them, each percent error not computed.
inline void print_unmeasured_romberg_rows(std::FILE* file, const quadrature::RombergTable& table, int last_row)
{
    for (int i = 1; i <= last_row; ++i) {
        std::fprintf(file, "%d \t", i);
        for (int j = 1; j <= i; ++j) {
            std::fprintf(file, "%.10f \t", table[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
        }
        std::fprintf(file, "(%s) \t\n", NOT_COMPUTED);
    }
}

template <class Integrand>
bool write_sweep(int method, Integrand& f, double a, double b, double reference, MethodOutcome& outcome)
{
    std::array<double, console::SWEEP_ROWS>& values = outcome.values;
    std::array<double, console::SWEEP_ROWS> ns{};
    std::size_t rows = 0;
    console::for_each_sweep_n([&](double n) {
        ns[rows] = n;
        values[rows] = apply_rule(method, f, a, b, n);
        ++rows;
    });
    outcome.rows = static_cast<int>(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        if (!std::isfinite(values[i])) {
            if (!outcome.non_finite.found) {
                outcome.overflow_n = ns[i];
            }
            return false;
        }
    }
    const console::MethodFile& named = console::METHOD_FILES[method - 1];
    std::FILE* const file = console::open_result_file(named.name);
    if (file == nullptr) {
        return false;
    }
    console::print_sweep_header(file, named.title);
    for (std::size_t i = 0; i < rows; ++i) {
        print_row(file, ns[i], values[i], reference);
    }
    return console::close_result_file(file, named.name);
}

template <class Integrand>
bool write_romberg(Integrand& f, double a, double b, double reference, MethodOutcome& outcome,
                   quadrature::RombergTable& table)
{
    outcome.romberg = quadrature::romberg_table(f, a, b, TYPED_ROMBERG_ROW_LIMIT, table);
    for (int k = 1; k <= outcome.romberg.last_row; ++k) {
        for (int j = 1; j <= k; ++j) {
            if (!std::isfinite(table[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)])) {
                if (!outcome.non_finite.found) {
                    outcome.overflow_n = std::pow(2.0, k - 1);
                }
                return false;
            }
        }
    }
    const char* const name = console::METHOD_FILES[3].name;
    std::FILE* const file = console::open_result_file(name);
    if (file == nullptr) {
        return false;
    }
    if (std::isnan(reference)) {
        print_unmeasured_romberg_rows(file, table, outcome.romberg.last_row);
    } else {
        console::print_romberg_rows(file, table, outcome.romberg.last_row, reference);
    }
    return console::close_result_file(file, name);
}

}  // namespace typed_detail

// Writes method's file (1 to console::METHOD_COUNT) for f over [a, b]. The interval
// must resolve at the sweeps' largest n (quadrature::interval_resolves).
// Romberg's table is left in table, for what the file does not print.
template <class Integrand>
MethodOutcome write_typed_method_file(int method, Integrand& f, double a, double b, double reference,
                                      quadrature::RombergTable& table)
{
    MethodOutcome outcome;
    auto watched = quadrature::watch_finite(f, outcome.non_finite);
    outcome.written = method == console::METHOD_COUNT
                          ? typed_detail::write_romberg(watched, a, b, reference, outcome, table)
                          : typed_detail::write_sweep(method, watched, a, b, reference, outcome);
    return outcome;
}

template <class Integrand>
MethodOutcome write_typed_method_file(int method, Integrand& f, double a, double b, double reference)
{
    static quadrature::RombergTable table;
    return write_typed_method_file(method, f, a, b, reference, table);
}

// How a value past the doubles is said, wherever one is.
inline constexpr const char BEYOND_DOUBLES[] = "beyond the largest double, about 1.8e308";

// One line that says why method wrote no file, such as "f is +∞ at x = 0,
// where the trapezoidal rule needs it." Empty when it wrote one.
void describe_failure(int method, const MethodOutcome& outcome, char* text, std::size_t size);

// Method 1 to 4 by its name in a sentence: "the trapezoidal rule".
const char* method_name(int method);

// The same for a rule by its name in a sentence, "Boole's rule".
void describe_failure_of(const char* name, const MethodOutcome& outcome, char* text, std::size_t size);

// The shortest of %.15g to %.17g that reads back as the same double.
void format_shortest(double value, char (&text)[32]);

// "f is +∞ at x = 0, where NEEDED_BY needs it.", for any method that meets
// a value of f that is not finite.
void describe_non_finite(const quadrature::NonFinitePoint<double>& point, const char* needed_by, char* text,
                         std::size_t size);

}  // namespace web
