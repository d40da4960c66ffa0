/*
 * Words the reasons why a rule or method gave no result, for the page to show. An outcome is
 * sorted into success, a point where f is not finite, an overflowing sum or an unwritten file, and
 * the first that applies is worded. Messages are cut to the caller's buffer.
 */
#include "web/problem/typed_reports.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace web {

namespace {

// In the order of the method numbers, which start at 1: method_name(3) is Simpson's rule, and a
// number outside 1 to METHOD_COUNT has no entry.
constexpr const char* METHOD_NAMES[console::METHOD_COUNT] = {"the mid-point rule", "the trapezoidal rule",
                                                             "Simpson's rule", "Romberg's method"};

}  // namespace

void format_shortest(double value, char (&text)[32])
{
    // 0.1 is settled at 15 digits, while 0.1 + 0.2 reads back as another double until 17 give
    // 0.30000000000000004.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::equal_to<double>()(std::strtod(text, nullptr), value)) {  // the very double
            return;
        }
    }
}

void describe_non_finite(const quadrature::NonFinitePoint<double>& point, const char* needed_by, char* text,
                         std::size_t size)
{
    char x[32];
    format_shortest(point.x, x);
    std::snprintf(text, size, "f is %s at x = %s, where %s needs it.", console::non_finite_name(point.value), x,
                  needed_by);
}

const char* method_name(int method)
{
    return METHOD_NAMES[method - 1];
}

void describe_failure(int method, const MethodOutcome& outcome, char* text, std::size_t size)
{
    describe_failure_of(method_name(method), outcome, text, size);
}

void describe_failure_of(const char* name, const MethodOutcome& outcome, char* text, std::size_t size)
{
    if (outcome.written) {
        std::snprintf(text, size, "%s", "");
    } else if (outcome.non_finite.found) {
        // Tested before the overflow, since rule_value() sets overflow_n even where a non-finite
        // value of f is the cause.
        describe_non_finite(outcome.non_finite, name, text, size);
    } else if (outcome.overflow_n > 0.0) {
        std::snprintf(text, size,
                      "The sum of %s overflows at n = %.0f: f's values, summed and times the interval's "
                      "length, are %s.",
                      name, outcome.overflow_n, BEYOND_DOUBLES);
    } else {
        std::snprintf(text, size, "The result file of %s could not be written.", name);
    }
}

}  // namespace web
