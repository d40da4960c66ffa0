// The browser edition's entry for a function the student typed, run in the
// page's Worker. typed_problem() reads f, a and b; then typed_reference()
// computes the 50-digit integral, typed_method_result(k) the result files,
// typed_rule_sample() the explorer's values and typed_f_at() the curve. Texts
// starting with '!' are a reason, in words, why nothing was computed.

#include "console/double_precision.hpp"
#include "console/reports.hpp"
#include "console/typed_reports.hpp"
#include "expression/evaluate.hpp"
#include "expression/multiprecision.hpp"
#include "expression/parse.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/exact_node_rules.hpp"
#include "quadrature/reference_integral.hpp"
#include "web/entry_text.hpp"
#include "web/rule_trace.hpp"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ios>
#include <string>

namespace {

// The problem set by the last typed_problem() that read all three fields.
expression::Program function;
expression::Literals<quadrature::Real50> function_literals;
double lower = 0.0;
double upper = 1.0;

// Its reference integral, once computed.
bool reference_known = false;
quadrature::ReferenceIntegral reference;
double reference_double = 0.0;

quadrature::RombergRows romberg_stop{0, false};
quadrature::RombergTable romberg_table;

// f in 50 digits at the nodes a + i H of the sweeps' finest n, whose nodes
// include those of every other n of a sweep: one table serves them all.
constexpr auto FINEST_N = static_cast<std::int64_t>(web::EXPLORER_MAX_N);
std::array<quadrature::Real50, FINEST_N + 1> finest_nodes;

double f(double x)
{
    return expression::evaluate(function, x);
}

quadrature::Real50 f50(const quadrature::Real50& x)
{
    return expression::evaluate(function, function_literals, x);
}

const char* refuse(const char* field, int column, const char* message)
{
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s\tColumn %d: %s", field, column, message);
    return web::entry_text;
}

const char* say(const char* field, const char* message)
{
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s\t%s", field, message);
    return web::entry_text;
}

// Reads one end of the interval into end; the refusal's text, or nullptr.
const char* read_end(const char* field, const char* name, const char* text, double& end)
{
    static expression::Program program;
    expression::ParseError error;
    if (!expression::parse_constant(text, program, error)) {
        return refuse(field, error.column, error.message.data());
    }
    end = expression::evaluate(program, 0.0);
    if (!std::isfinite(end)) {
        char line[160];
        std::snprintf(line, sizeof line, "%s is %g, not a finite number.", name, end);
        return say(field, line);
    }
    return nullptr;
}

bool ensure_reference()
{
    if (!reference_known) {
        reference = quadrature::reference_integral(f50, lower, upper);
        reference_double = quadrature::nearest_double(reference.value);
        reference_known = true;
    }
    return !reference.non_finite.found && reference.trusted_digits > 0;
}

// Why there is no reference integral, after ensure_reference() said so.
const char* no_reference()
{
    if (reference.non_finite.found) {
        const std::string x = reference.non_finite.x.str(17);
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!f is not finite at x = %s, where the reference integral needs it.", x.c_str());
    } else if (reference.grows_too_fast) {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!f grows so fast near an end of the interval that its integral does not exist.");
    } else if (reference.methods_disagree) {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!Two methods of 50 digits disagree on the integral: f changes too fast here for either.");
    } else {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!The reference integral does not settle to a single digit: f may have no integral here.");
    }
    return web::entry_text;
}

const char* failure(int method, const console::MethodOutcome& outcome)
{
    web::entry_text[0] = '!';
    console::describe_failure(method, outcome, web::entry_text + 1, web::ENTRY_TEXT_SIZE - 1);
    return web::entry_text;
}

// Rule 1 to 3 at n over the problem, in double. False, with the reason in
// reason, where f is not finite at a node the rule needs or its sum
// overflows.
bool rule_value(int rule, double n, double& value, char* reason, std::size_t size)
{
    console::MethodOutcome outcome;
    auto plain = f;
    auto watched = quadrature::watch_finite(plain, outcome.non_finite);
    value = console::apply_rule(rule, watched, lower, upper, n);
    if (std::isfinite(value)) {
        return true;
    }
    outcome.overflow_n = n;
    console::describe_failure(rule, outcome, reason, size);
    return false;
}

}  // namespace

// Reads f(x) and the ends a and b, and makes them the problem: "" then, or
// "FIELD\tMESSAGE" with FIELD f, a or b, and the problem left as it was.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_problem(const char* f_text, const char* a_text, const char* b_text)
{
    static expression::Program candidate;
    expression::ParseError error;
    if (!expression::parse_function(f_text, candidate, error)) {
        return refuse("f", error.column, error.message.data());
    }
    double a = 0.0;
    double b = 0.0;
    if (const char* refusal = read_end("a", "from", a_text, a)) {
        return refusal;
    }
    if (const char* refusal = read_end("b", "to", b_text, b)) {
        return refusal;
    }
    if (!(a < b)) {
        return say("b", "to must be greater than from.");
    }
    if (!quadrature::interval_length_finite(a, b)) {
        return say("b", "The interval is too long for doubles: its length, to minus from, is beyond the largest "
                        "double, about 1.8e308, so the rules have no width h.");
    }
    if (!quadrature::interval_resolves(a, b, web::EXPLORER_MAX_N)) {
        return say("b",
                   "The interval is too narrow for doubles of its size: its nodes at n = 8192 would run together.");
    }
    function = candidate;
    expression::bind_literals(function, function_literals);
    lower = a;
    upper = b;
    reference_known = false;
    romberg_stop = {0, false};
    web::entry_text[0] = '\0';
    return web::entry_text;
}

// The ends of the problem's interval, as the rules take them.
extern "C" EMSCRIPTEN_KEEPALIVE double typed_lower()
{
    return lower;
}

extern "C" EMSCRIPTEN_KEEPALIVE double typed_upper()
{
    return upper;
}

// "DIGITS TRUSTED DOUBLE": the integral with the TRUSTED significant digits
// its error estimate supports, and the double nearest it; or "!MESSAGE".
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_reference()
{
    if (!ensure_reference()) {
        return no_reference();
    }
    const std::string digits = reference.value.str(reference.trusted_digits);
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s %d %.17g", digits.c_str(), reference.trusted_digits,
                  reference_double);
    return web::entry_text;
}

// Method 1 to 4's result file, its errors against the reference rounded to
// double; or "!MESSAGE" where the method or the reference cannot run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_method_result(int method)
{
    web::entry_text[0] = '\0';
    if (method < 1 || method > console::METHOD_COUNT) {
        return web::entry_text;
    }
    if (!ensure_reference()) {
        return no_reference();
    }
    const console::MethodOutcome outcome =
        console::write_typed_method_file(method, f, lower, upper, reference_double, romberg_table);
    if (method == console::METHOD_COUNT) {
        romberg_stop = outcome.romberg;
    }
    if (!outcome.written) {
        return failure(method, outcome);
    }
    web::read_result_file(console::METHOD_FILES[method - 1].name);
    return web::entry_text;
}

// After method 4: "converged K" when row K met the tolerance, "limit K" when
// Romberg stopped at its row limit K; then, in full (%.17g), row K's last
// entry and the Simpson column's entries of rows 2 to K, for their true
// errors.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_romberg_stop()
{
    const int last = romberg_stop.last_row;
    const auto row = static_cast<std::size_t>(last);
    int used = std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s %d %.17g",
                             romberg_stop.converged ? "converged" : "limit", last, romberg_table[row][row]);
    for (std::size_t k = 2; k <= row; ++k) {
        used += std::snprintf(web::entry_text + used, web::ENTRY_TEXT_SIZE - static_cast<std::size_t>(used), " %.17g",
                              romberg_table[k][2]);
    }
    return web::entry_text;
}

// As rule_sample, for the typed f: "VALUE ERROR DOUBLE", "" for a rule or n
// the explorer does not offer, or "!MESSAGE".
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_rule_sample(int rule, double n)
{
    web::entry_text[0] = '\0';
    if (!web::sample_usable(rule, n)) {
        return web::entry_text;
    }
    if (!ensure_reference()) {
        return no_reference();
    }
    double value = 0.0;
    if (!rule_value(rule, n, value, web::entry_text + 1, web::ENTRY_TEXT_SIZE - 1)) {
        web::entry_text[0] = '!';
        return web::entry_text;
    }
    return web::sample_text(value, reference_double);
}

// The nodes rule 1 to 3 takes at n, up to web::TRACED_MAX_N: "X F" per line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_rule_nodes(int rule, double n)
{
    auto plain = f;
    return web::rule_trace(rule, plain, lower, upper, n);
}

// Each sweep value's error taken apart, one line "RULE N TRUNCATION ROUNDING"
// per rule 1 to 3 and n of the sweep (%.17g): the truncation error is the
// rule at exact nodes in 50 digits minus the integral, the rounding error the
// program's double minus that rule. A rule whose double cannot be computed
// has the one line "RULE !MESSAGE". Or "!MESSAGE" without a reference.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_split()
{
    using quadrature::Real50;
    if (!ensure_reference()) {
        return no_reference();
    }
    const Real50 a(lower);
    const Real50 length = Real50(upper) - a;
    for (std::int64_t i = 0; i <= FINEST_N; ++i) {
        finest_nodes[static_cast<std::size_t>(i)] = f50(a + i * (length / FINEST_N));
    }
    static char line[200];
    std::size_t used = 0;
    auto append = [&used](const char* text) {
        used +=
            static_cast<std::size_t>(std::snprintf(web::entry_text + used, web::ENTRY_TEXT_SIZE - used, "%s", text));
    };
    web::entry_text[0] = '\0';
    for (int rule = 1; rule <= 3; ++rule) {
        bool failed = false;
        console::for_each_sweep_n([&](double n) {
            if (failed) {
                return;
            }
            double value = 0.0;
            char reason[160];
            if (!rule_value(rule, n, value, reason, sizeof reason)) {
                std::snprintf(line, sizeof line, "%d !%s\n", rule, reason);
                append(line);
                failed = true;
                return;
            }
            const auto count = static_cast<std::int64_t>(n);
            const std::int64_t stride = FINEST_N / count;
            auto node = [stride](std::int64_t i) -> const Real50& {
                return finest_nodes[static_cast<std::size_t>(i * stride)];
            };
            const Real50 h = length / count;
            const Real50 exact = rule == 1   ? quadrature::exact_midpoint_rule(node, h, count)
                                 : rule == 2 ? quadrature::exact_trapezoidal_rule(node, h, count)
                                             : quadrature::exact_simpson_rule(node, h, count);
            std::snprintf(line, sizeof line, "%d %.0f %.17g %.17g\n", rule, n,
                          quadrature::nearest_double(exact - reference.value),
                          quadrature::nearest_double(Real50(value) - exact));
            append(line);
        });
    }
    return web::entry_text;
}

// f(x) in double: NaN or an infinity where f is not finite.
extern "C" EMSCRIPTEN_KEEPALIVE double typed_f_at(double x)
{
    return f(x);
}

int main()
{
    console::use_double_precision();
    return 0;
}
