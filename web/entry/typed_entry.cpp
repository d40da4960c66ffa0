// The browser edition's entry for a function the student typed, run in the
// page's Worker. typed_problem() reads f, a and b; then typed_reference()
// computes the integral over [a, b] as typed, proven by ball arithmetic or
// else estimated, typed_method_result(k) the result files,
// typed_rule_sample() the explorer's values, typed_error_bound() the rules'
// proven error bounds, typed_riemann_sample() and typed_monotone() the
// explorer's left, right, lower and upper sums and where f is proven
// monotone, and typed_f_at() the curve; for the fair comparison,
// typed_gauss_legendre(), typed_adaptive_simpson() and
// typed_romberg_diagonal() give the other rules' values. Texts
// starting with '!' are a reason, in words, why nothing was computed.
//
// Each function wraps one question to the typed problem
// (web/problem/typed_problem.hpp) and writes its answer as text.

#include "console/double_precision.hpp"
#include "console/reports.hpp"
#include "numbers/ball_digits.hpp"
#include "web/entry/adaptive_trace.hpp"
#include "web/entry/entry_text.hpp"
#include "web/entry/rule_trace.hpp"
#include "web/problem/typed_problem.hpp"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

// The module's one problem: the Worker asks about one f at a time.
web::TypedProblem& problem()
{
    static web::TypedProblem the_problem;
    return the_problem;
}

// f in double, as the traces call it.
struct InDouble {
    double operator()(double x) const { return web::f_at(problem(), x); }
};

// prefix then text, such as "!" and a reason.
const char* answer(const char* prefix, const char* text)
{
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s%s", prefix, text);
    return web::entry_text;
}

// "!MESSAGE": why nothing was computed.
const char* reason(const web::Words& why)
{
    return answer("!", why.text);
}

const char* nothing()
{
    web::entry_text[0] = '\0';
    return web::entry_text;
}

// "!MESSAGE" where there is no settled reference to measure errors against;
// nullptr where there is one.
const char* without_reference()
{
    if (web::reference_settled(problem())) {
        return nullptr;
    }
    web::Words why;
    web::no_reference(problem(), why);
    return reason(why);
}

}  // namespace

// The longest text of f, a or b read, in bytes: the page hands over at most
// one UTF-16 unit more of each, so that a longer text is refused as one.
extern "C" EMSCRIPTEN_KEEPALIVE int typed_longest_text()
{
    return static_cast<int>(expression::MAX_TEXT_LENGTH);
}

// Reads f(x) and the ends a and b, each its bytes of UTF-8 (a zero byte
// among them is refused, not an end), and makes them the problem: "" then,
// or "FIELD\tMESSAGE" with FIELD f, a or b, and the problem left as it was.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_problem(const char* f_bytes, int f_size, const char* a_bytes,
                                                          int a_size, const char* b_bytes, int b_size)
{
    auto text = [](const char* bytes, int size) {
        return std::string_view(bytes, size > 0 ? static_cast<std::size_t>(size) : 0);
    };
    const web::Refusal refusal =
        web::set_problem(problem(), text(f_bytes, f_size), text(a_bytes, a_size), text(b_bytes, b_size));
    switch (refusal.field) {
    case web::Field::none:
        break;
    case web::Field::f:
        return answer("f\t", refusal.why.text);
    case web::Field::a:
        return answer("a\t", refusal.why.text);
    case web::Field::b:
        return answer("b\t", refusal.why.text);
    }
    return nothing();
}

// The ends of the problem's interval, as the rules take them.
extern "C" EMSCRIPTEN_KEEPALIVE double typed_lower()
{
    return problem().lower;
}

extern "C" EMSCRIPTEN_KEEPALIVE double typed_upper()
{
    return problem().upper;
}

// "TEXT COUNT DOUBLE KIND WITHIN SETTLED": the integral over the interval
// as typed, correctly rounded to its COUNT significant digits; where COUNT
// is 0, TEXT is 0, for a ball that holds 0, or else the ball's midpoint to
// 2 digits. Then the double nearest TEXT, KIND "proven" or "estimated",
// an upper bound of the distance between TEXT and the integral, and
// SETTLED "settled" where TEXT's digits, or its 0 beside f's size, can be
// measured against, "unsettled" where not. Or "!MESSAGE".
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_reference()
{
    const quadrature::ReferenceIntegral& integral = web::reference(problem());
    if (integral.kind == quadrature::ReferenceKind::none) {
        web::Words why;
        web::no_reference(problem(), why);
        return reason(why);
    }
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s %d %.17g %s %s %s", integral.text, integral.digits,
                  integral.nearest, integral.kind == quadrature::ReferenceKind::proven ? "proven" : "estimated",
                  integral.within, integral.settled ? "settled" : "unsettled");
    return web::entry_text;
}

// "A B": the doubles the rules take for the ends, or "" where both are
// exactly the ends as typed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_rounded_ends()
{
    if (web::ends_exact(problem())) {
        return nothing();
    }
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%.17g %.17g", problem().lower, problem().upper);
    return web::entry_text;
}

// Method 1 to 4's result file, its errors against the reference rounded to
// double; or "!MESSAGE" where the method or the reference cannot run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_method_result(int method)
{
    if (method < 1 || method > console::METHOD_COUNT) {
        return nothing();
    }
    if (const char* refusal = without_reference()) {
        return refusal;
    }
    const console::MethodOutcome outcome = web::write_method_file(problem(), method);
    if (!outcome.written) {
        web::Words why;
        console::describe_failure(method, outcome, why.text, sizeof why.text);
        return reason(why);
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
    const quadrature::RombergRows stop = problem().romberg_stop;
    const quadrature::RombergTable& table = problem().romberg_table;
    const auto row = static_cast<std::size_t>(stop.last_row);
    int used = std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s %d %.17g",
                             stop.converged ? "converged" : "limit", stop.last_row, table[row][row]);
    for (std::size_t k = 2; k <= row; ++k) {
        used += std::snprintf(web::entry_text + used, web::ENTRY_TEXT_SIZE - static_cast<std::size_t>(used), " %.17g",
                              table[k][2]);
    }
    return web::entry_text;
}

// As rule_sample, for the typed f: "VALUE ERROR DOUBLE", "" for a rule or n
// the explorer does not offer, or "!MESSAGE".
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_rule_sample(int rule, double n)
{
    if (!web::sample_usable(rule, n)) {
        return nothing();
    }
    if (const char* refusal = without_reference()) {
        return refusal;
    }
    double value = 0.0;
    web::Words why;
    if (!web::rule_value(problem(), rule, n, value, why)) {
        return reason(why);
    }
    return web::sample_text(value, problem().reference.nearest);
}

// The nodes rule 1 to 3 takes at n, up to web::TRACED_MAX_N: "X F" per line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_rule_nodes(int rule, double n)
{
    InDouble f;
    return web::rule_trace(rule, f, problem().lower, problem().upper, n);
}

// Each sweep value's error taken apart (web::split_errors), one line
// "RULE N TRUNCATION ROUNDING" per rule 1 to 3 and n of the sweep (%.17g);
// a rule whose double cannot be computed ends with the line "RULE !MESSAGE".
// Or "!MESSAGE" without a reference.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_split()
{
    if (const char* refusal = without_reference()) {
        return refusal;
    }
    const std::array<web::RuleSplit, 3>& split = web::split_errors(problem());
    nothing();
    std::size_t used = 0;
    char line[600];
    auto append = [&used](const char* text) {
        used +=
            static_cast<std::size_t>(std::snprintf(web::entry_text + used, web::ENTRY_TEXT_SIZE - used, "%s", text));
    };
    for (int rule = 1; rule <= 3; ++rule) {
        const web::RuleSplit& parts = split[static_cast<std::size_t>(rule - 1)];
        std::size_t row = 0;
        console::for_each_sweep_n([&](double n) {
            if (row < static_cast<std::size_t>(parts.rows)) {
                std::snprintf(line, sizeof line, "%d %.0f %.17g %.17g\n", rule, n, parts.truncation[row],
                              parts.rounding[row]);
                append(line);
            }
            ++row;
        });
        if (parts.failed) {
            std::snprintf(line, sizeof line, "%d !%s\n", rule, parts.why.text);
            append(line);
        }
    }
    return web::entry_text;
}

// Rule 1 to 3's proven bound of its truncation error at n over the interval
// as typed (reference/error_bounds.hpp): "BOUND MAX", the bound and the
// bound of the derivative's maximum it takes, each rounded up to 3 digits;
// "inf REASON" where there is no finite bound; "" for a rule or n the
// explorer does not offer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_error_bound(int rule, double n)
{
    if (!web::sample_usable(rule, n)) {
        return nothing();
    }
    const web::RuleBound bound = web::error_bound(problem(), rule, n);
    if (!std::isfinite(bound.bound)) {
        return answer("inf ", bound.why.text);
    }
    char bound_text[32] = "0";
    char maximum_text[32] = "0";
    if (bound.bound > 0.0) {
        quadrature::format_upper_bound(bound.bound, bound_text, sizeof bound_text);
    }
    if (bound.derivative->bound > 0.0) {
        quadrature::format_upper_bound(bound.derivative->bound, maximum_text, sizeof maximum_text);
    }
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s %s", bound_text, maximum_text);
    return web::entry_text;
}

// As typed_rule_sample, for sum 1 to 4: left, right, lower, upper
// (quadrature/riemann_sums.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_riemann_sample(int kind, double n)
{
    if (!web::riemann_usable(kind, n)) {
        return nothing();
    }
    if (const char* refusal = without_reference()) {
        return refusal;
    }
    double value = 0.0;
    web::Words why;
    if (!web::riemann_value(problem(), kind, n, value, why)) {
        return reason(why);
    }
    return web::sample_text(value, problem().reference.nearest);
}

// Where f is proven monotone (reference/monotone_pieces.hpp), for the
// sums at n: "WHOLE PANELS", WHOLE the directions proven over [a, b]
// (quadrature::NON_DECREASING and NON_INCREASING as bits, 0 for none) and
// PANELS how many of the n panels between the nodes the sums take f is
// proven monotone on; "" for an n the explorer does not offer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_monotone(double n)
{
    if (!web::riemann_usable(1, n)) {
        return nothing();
    }
    const quadrature::MonotonePanels found = web::monotone(problem(), n);
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%d %lld", found.whole, static_cast<long long>(found.proven));
    return web::entry_text;
}

// f(x) in double: NaN or an infinity where f is not finite.
extern "C" EMSCRIPTEN_KEEPALIVE double typed_f_at(double x)
{
    return web::f_at(problem(), x);
}

// The composite Gauss-Legendre rule with `points` points per panel, 2 to 5,
// and `panels` panels, a whole number from 1 to 8192, over the problem:
// its double (%.17g), or "!MESSAGE" where f is not finite at a node or the
// sum overflows; "" for points or panels not offered.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_gauss_legendre(int points, double panels)
{
    if (!web::gauss_legendre_offered(points, panels)) {
        return nothing();
    }
    const quadrature::GaussLegendreNodes* rule = web::gauss_rule(problem(), points);
    if (rule == nullptr) {
        return nothing();
    }
    double value = 0.0;
    web::Words why;
    if (!web::gauss_legendre_value(problem(), *rule, static_cast<std::int64_t>(panels), value, why)) {
        return reason(why);
    }
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%.17g", value);
    return web::entry_text;
}

// The m-point rule's nodes on [-1, 1], ascending, with their weights: "X W"
// per line (%.17g); "" for m outside 2 to 5.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_gauss_nodes(int points)
{
    nothing();
    const quadrature::GaussLegendreNodes* rule = web::gauss_rule(problem(), points);
    std::size_t used = 0;
    for (int j = 0; rule != nullptr && j < points; ++j) {
        const auto slot = static_cast<std::size_t>(j);
        used += static_cast<std::size_t>(std::snprintf(web::entry_text + used, web::ENTRY_TEXT_SIZE - used,
                                                       "%.17g %.17g\n", rule->nodes[slot], rule->weights[slot]));
    }
    return web::entry_text;
}

// Adaptive Simpson over the problem to tolerance, with at most
// most_evaluations values of f (web/entry/adaptive_trace.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_adaptive_simpson(double tolerance, double most_evaluations)
{
    InDouble f;
    return web::adaptive_trace(f, problem().lower, problem().upper, tolerance,
                               static_cast<std::int64_t>(most_evaluations));
}

// After method 4: Romberg's diagonal R[k][k] for k = 1 to its last row,
// one a line (%.17g); row k took 2^(k-1) + 1 values of f.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_romberg_diagonal()
{
    nothing();
    std::size_t used = 0;
    for (int k = 1; k <= problem().romberg_stop.last_row; ++k) {
        const auto row = static_cast<std::size_t>(k);
        used += static_cast<std::size_t>(std::snprintf(web::entry_text + used, web::ENTRY_TEXT_SIZE - used, "%.17g\n",
                                                       problem().romberg_table[row][row]));
    }
    return web::entry_text;
}

int main()
{
    console::use_double_precision();
    return 0;
}
