// The browser edition's entry for the program's own integral. The page calls
// method_result(k) to run menu method k, 1 (mid-point) to 4 (Romberg),
// through the same code that the console menu runs, and gets back the text
// of the result file that it wrote, byte for byte: the files live in the
// module's in-memory file system. It calls rule_sample(k, n) to run one
// composite rule at any n that a sweep could use, for its rule explorer, and
// rule_nodes(k, n) to list the nodes that rule takes, for its table, and
// riemann_sample(k, n) for the left, right, lower and upper sums that the
// explorer shows beside the program's rules (the console has none of them),
// and adaptive_simpson(tolerance, most) for adaptive Simpson's pieces. Each
// answer is one JSON value (web/entry/entry_text.hpp).

#include "console/double_precision.hpp"
#include "console/general_format.hpp"
#include "console/menu.hpp"
#include "console/reports.hpp"
#include "quadrature/adaptive_simpson.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/data_rules.hpp"
#include "quadrature/integrand.hpp"
#include "quadrature/riemann_sums.hpp"
#include "quadrature/romberg.hpp"
#include "web/entry/adaptive_trace.hpp"
#include "web/entry/entry_text.hpp"
#include "web/entry/romberg_trace.hpp"
#include "web/entry/rule_trace.hpp"
#include "web/problem/data_table.hpp"
#include "web/problem/explorer_range.hpp"

#include <emscripten/emscripten.h>

#include <limits>

namespace {

constexpr quadrature::QuadratureRule RULES[] = {quadrature::midpoint_rule, quadrature::trapezoidal_rule,
                                                quadrature::simpson_rule};

}  // namespace

// Runs method choice: {"file": its result file's text}, and for a sweep
// "doubles", each row's value in full: the console's code writes the file,
// and the same rule at the same n gives the doubles it printed. Refused
// when choice names no method or the file could not be written or read.
extern "C" EMSCRIPTEN_KEEPALIVE const char* method_result(int choice)
{
    if (choice < 1 || choice > console::METHOD_COUNT) {
        return web::refused(web::NOT_OFFERED);
    }
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    if (!console::run_method(choice) || !web::result_file_member(json, console::METHOD_FILES[choice - 1].name)) {
        return web::refused(web::NOT_WRITTEN);
    }
    if (choice < console::METHOD_COUNT) {
        web::key(json, "doubles");
        web::begin_array(json);
        console::for_each_sweep_n([&json, choice](double n) {
            web::number(json, RULES[choice - 1](quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n));
        });
        web::end_array(json);
    }
    web::end_object(json);
    return web::finish_json(json);
}

// Runs the explorer's rule k (web/problem/explorer_range.hpp) over the
// integral's interval with n sub-intervals (web::sample_answer); refused,
// and nothing computed, when k names no rule or n is not one the explorer
// offers. Gauss-Legendre's nodes are computed in balls, which this module
// has not: the page asks the typed module for its rules.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rule_sample(int rule, double n)
{
    if (!web::sample_usable(rule, n) || web::gauss_points(rule) > 0) {
        return web::refused(web::NOT_OFFERED);
    }
    const double value =
        web::page_rule(rule, quadrature::integrand, quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n, nullptr);
    return web::sample_answer(value, quadrature::REFERENCE_VALUE);
}

// The nodes rule k takes at n, up to web::TRACED_MAX_N (rule_trace.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* rule_nodes(int rule, double n)
{
    return web::rule_trace(rule, quadrature::integrand, quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n);
}

// Sum k (1 left, 2 right, 3 lower, 4 upper, quadrature/riemann_sums.hpp)
// at n, as rule_sample gives a rule.
extern "C" EMSCRIPTEN_KEEPALIVE const char* riemann_sample(int kind, double n)
{
    if (!web::riemann_usable(kind, n)) {
        return web::refused(web::NOT_OFFERED);
    }
    const double value = quadrature::riemann_sum(static_cast<quadrature::RiemannSum>(kind - 1), quadrature::integrand,
                                                 quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n);
    return web::sample_answer(value, quadrature::REFERENCE_VALUE);
}

// Adaptive Simpson over the integral's interval (web/entry/adaptive_trace.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* adaptive_simpson(double tolerance, double most_evaluations)
{
    return web::adaptive_trace(quadrature::integrand, quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, tolerance,
                               static_cast<std::int64_t>(most_evaluations));
}

// Romberg's table to a student's tolerance, and rows_past rows after its
// stop (web/entry/romberg_trace.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* romberg(double tolerance, int rows_past)
{
    return web::romberg_trace(quadrature::integrand, quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, tolerance,
                              rows_past);
}

// The numbers and names the page restates on its side
// (web/builders/facts.js), for the build to check that the two agree: each
// under the name it has there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shared_facts()
{
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    const auto fact = [&json](const char* name, double value) { web::number_member(json, name, value); };
    fact("programLower", quadrature::LOWER_LIMIT);
    fact("programUpper", quadrature::UPPER_LIMIT);
    fact("programReference", quadrature::REFERENCE_VALUE);
    fact("maxN", web::EXPLORER_MAX_N);
    fact("tracedMaxN", web::TRACED_MAX_N);
    fact("rombergTolerance", quadrature::ROMBERG_TOLERANCE);
    fact("adaptiveFinestTolerance", web::ADAPTIVE_FINEST_TOLERANCE);
    fact("adaptiveCoarsestTolerance", web::ADAPTIVE_COARSEST_TOLERANCE);
    fact("adaptiveMostEvaluations", static_cast<double>(quadrature::ADAPTIVE_SIMPSON_MOST_EVALUATIONS));
    fact("mostDataPoints", static_cast<double>(quadrature::MOST_DATA_POINTS));
    fact("mostDataText", static_cast<double>(web::MOST_DATA_TEXT));
    const auto name = [&json](const char* fact_name, double value) {
        web::string_member(json, fact_name, console::non_finite_name(value));
    };
    name("notANumber", std::numeric_limits<double>::quiet_NaN());
    name("plusInfinity", std::numeric_limits<double>::infinity());
    name("minusInfinity", -std::numeric_limits<double>::infinity());
    web::end_object(json);
    return web::finish_json(json);
}

int main()
{
    console::use_double_precision();
    return 0;
}
