// The browser edition's entry for the program's own integral. The page calls
// method_result(k) to run menu method k, 1 (mid-point) to 4 (Romberg),
// through the same code that the console menu runs, and gets back the text
// of the result file that it wrote, byte for byte: the files live in the
// module's in-memory file system. It calls rule_sample(k, n) to run one
// composite rule at any n that a sweep could use, for its rule explorer, and
// rule_nodes(k, n) to list the nodes that rule takes, for its table, and
// riemann_sample(k, n) for the left, right, lower and upper sums that the
// explorer shows beside the program's rules (the console has none of them),
// and adaptive_simpson(tolerance, most) for adaptive Simpson's pieces.

#include "console/double_precision.hpp"
#include "console/menu.hpp"
#include "console/reports.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"
#include "quadrature/riemann_sums.hpp"
#include "web/entry/adaptive_trace.hpp"
#include "web/entry/entry_text.hpp"
#include "web/entry/rule_trace.hpp"

#include <emscripten/emscripten.h>

// Runs method choice and returns its result file's text; the empty text when
// choice names no method or the file could not be written or read.
extern "C" EMSCRIPTEN_KEEPALIVE const char* method_result(int choice)
{
    web::entry_text[0] = '\0';
    if (choice >= 1 && choice <= console::METHOD_COUNT && console::run_method(choice)) {
        web::read_result_file(console::METHOD_FILES[choice - 1].name);
    }
    return web::entry_text;
}

// Runs rule k (1 mid-point, 2 trapezoidal, 3 Simpson) over the integral's
// interval with n sub-intervals and returns "VALUE ERROR DOUBLE"
// (web::sample_text); the empty text, and nothing computed, when k names no
// rule or n is not one the explorer offers.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rule_sample(int rule, double n)
{
    constexpr quadrature::QuadratureRule RULES[] = {quadrature::midpoint_rule, quadrature::trapezoidal_rule,
                                                    quadrature::simpson_rule};
    web::entry_text[0] = '\0';
    if (!web::sample_usable(rule, n)) {
        return web::entry_text;
    }
    const double value = RULES[rule - 1](quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n);
    return web::sample_text(value, quadrature::REFERENCE_VALUE);
}

// The nodes rule 1 to 3 takes at n, up to web::TRACED_MAX_N: "X F" per line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rule_nodes(int rule, double n)
{
    return web::rule_trace(rule, quadrature::integrand, quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n);
}

// Sum k (1 left, 2 right, 3 lower, 4 upper, quadrature/riemann_sums.hpp)
// at n, as rule_sample gives a rule.
extern "C" EMSCRIPTEN_KEEPALIVE const char* riemann_sample(int kind, double n)
{
    web::entry_text[0] = '\0';
    if (!web::riemann_usable(kind, n)) {
        return web::entry_text;
    }
    const double value = quadrature::riemann_sum(static_cast<quadrature::RiemannSum>(kind - 1), quadrature::integrand,
                                                 quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n);
    return web::sample_text(value, quadrature::REFERENCE_VALUE);
}

// Adaptive Simpson over the integral's interval (web/entry/adaptive_trace.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* adaptive_simpson(double tolerance, double most_evaluations)
{
    return web::adaptive_trace(quadrature::integrand, quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, tolerance,
                               static_cast<std::int64_t>(most_evaluations));
}

int main()
{
    console::use_double_precision();
    return 0;
}
