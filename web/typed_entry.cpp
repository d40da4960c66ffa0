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

#include "console/double_precision.hpp"
#include "console/reports.hpp"
#include "console/typed_reports.hpp"
#include "expression/ball_literals.hpp"
#include "expression/evaluate.hpp"
#include "expression/multiprecision.hpp"
#include "expression/parse.hpp"
#include "expression/series_literals.hpp"
#include "quadrature/ball.hpp"
#include "quadrature/ball_digits.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/error_bounds.hpp"
#include "quadrature/exact_node_rules.hpp"
#include "quadrature/gauss_legendre.hpp"
#include "quadrature/gauss_legendre_nodes.hpp"
#include "quadrature/monotone_pieces.hpp"
#include "quadrature/reference_integral.hpp"
#include "quadrature/riemann_sums.hpp"
#include "web/adaptive_trace.hpp"
#include "web/entry_text.hpp"
#include "web/rule_trace.hpp"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <ios>
#include <string>
#include <string_view>

namespace {

using quadrature::Ball;

// The problem set by the last typed_problem() that read all three fields:
// f, with its constants in 50 digits and in balls, and the ends as typed
// (balls) and as the rules take them (the nearest doubles).
expression::Program function;
expression::Literals<quadrature::Real50> function_literals;
expression::Literals<Ball> function_balls;
expression::Literals<quadrature::Series> function_series;
Ball typed_lower_end;
Ball typed_upper_end;
double lower = 0.0;
double upper = 1.0;

// Its reference integral, once computed.
bool reference_known = false;
quadrature::ReferenceIntegral reference;
double reference_double = 0.0;

// max|f''| and max|f''''| over the interval as typed, once computed.
std::array<quadrature::DerivativeBound, 2> derivative_bounds;
std::array<bool, 2> derivative_known{false, false};

quadrature::RombergRows romberg_stop{0, false};
quadrature::RombergTable romberg_table;

// Gauss-Legendre's nodes and weights for 2 to 5 points, computed on first use.
std::array<quadrature::GaussLegendreNodes, quadrature::GAUSS_LEGENDRE_MOST_POINTS + 1> gauss_rules;

const quadrature::GaussLegendreNodes* gauss_rule(int points)
{
    if (points < quadrature::GAUSS_LEGENDRE_FEWEST_POINTS || points > quadrature::GAUSS_LEGENDRE_MOST_POINTS) {
        return nullptr;
    }
    quadrature::GaussLegendreNodes& rule = gauss_rules[static_cast<std::size_t>(points)];
    if (rule.points == 0 && !quadrature::gauss_legendre_nodes(points, rule)) {
        return nullptr;
    }
    return &rule;
}

// The most panels Gauss-Legendre is offered: as many as the sweeps' n.
constexpr double GAUSS_MOST_PANELS = web::EXPLORER_MAX_N;

// f in balls at the nodes a + i H of the sweeps' finest n over the interval
// as typed, whose nodes include those of every other n of a sweep: one table
// serves them all.
constexpr auto FINEST_N = static_cast<std::int64_t>(web::EXPLORER_MAX_N);
// The split's balls need hold only a double's rounding error to a few
// digits: 128 bits, about 38 digits, take half the time of the reference's.
constexpr slong SPLIT_PRECISION = 128;
std::array<Ball, FINEST_N + 1> finest_nodes;

double f(double x)
{
    return expression::evaluate(function, x);
}

quadrature::Real50 f50(const quadrature::Real50& x)
{
    return expression::evaluate(function, function_literals, x);
}

Ball f_ball(const Ball& x)
{
    return expression::evaluate(function, function_balls, x);
}

quadrature::Series f_series(const quadrature::Series& x)
{
    return expression::evaluate(function, function_series, x);
}

// max|f^(order)| for order 2 or 4.
const quadrature::DerivativeBound& derivative_bound(int order)
{
    const std::size_t slot = order == 2 ? 0 : 1;
    if (!derivative_known[slot]) {
        derivative_bounds[slot] = quadrature::derivative_bound(f_series, typed_lower_end, typed_upper_end, order);
        derivative_known[slot] = true;
    }
    return derivative_bounds[slot];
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

// Reads one end of the interval into end, as the double the rules take, and
// into typed, as a ball that holds the value typed; the refusal's text, or
// nullptr.
const char* read_end(const char* field, const char* name, std::string_view text, double& end, Ball& typed)
{
    static expression::Program program;
    static expression::Literals<Ball> balls;
    expression::ParseError error;
    if (!expression::parse_constant(text, program, error)) {
        return refuse(field, error.column, error.message.data());
    }
    end = expression::evaluate(program, 0.0);
    const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
    expression::bind_literals(program, balls);
    typed = expression::evaluate(program, balls, Ball(0));
    if (!std::isfinite(end)) {
        char line[160];
        std::snprintf(line, sizeof line, "%s is %s, not a finite number.", name, console::non_finite_name(end));
        return say(field, line);
    }
    return nullptr;
}

bool ensure_reference()
{
    if (!reference_known) {
        reference = quadrature::reference_integral(f_ball, f50, typed_lower_end, typed_upper_end,
                                                   static_cast<std::int64_t>(function.step_count));
        reference_double = reference.nearest;
        reference_known = true;
    }
    // Errors measured against an integral with no settled digit would be
    // noise presented as figures.
    return reference.kind != quadrature::ReferenceKind::none && reference.settled;
}

// Why there is no reference integral, after ensure_reference() said so.
const char* no_reference()
{
    using quadrature::NoReference;
    if (reference.kind != quadrature::ReferenceKind::none) {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!No digit of the integral is settled, so no method's error can be measured against it.");
        return web::entry_text;
    }
    switch (reference.why) {
    case NoReference::not_real:
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!f is not a real number everywhere on the interval, so it has no real integral there.");
        break;
    case NoReference::not_finite: {
        char x[32];
        console::format_shortest(reference.non_finite_x, x);
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!f is not finite at x = %s, where the reference integral needs it.", x);
    } break;
    case NoReference::grows_too_fast:
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!f grows so fast near an end of the interval that its integral does not exist.");
        break;
    case NoReference::methods_disagree:
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!No digit can be proven, and two methods of 50 digits disagree on the integral: "
                      "f changes too fast here for either.");
        break;
    case NoReference::unsettled:
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!No digit of the integral can be proven or estimated within the work allowed: "
                      "f changes too fast here for it, or may have no integral.");
        break;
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

// The shortest decimal within [from, to], at most 17 digits: 0 for the
// piece [0, 1.5e-154] that sqrt(x) leaves without a bound.
void shortest_within(double from, double to, char* text, std::size_t size)
{
    for (int digits = 1; digits <= 17; ++digits) {
        for (const double end : {from, to}) {
            std::snprintf(text, size, "%.*g", digits, end);
            const double value = std::strtod(text, nullptr);
            if (from <= value && value <= to) {
                return;
            }
        }
    }
    std::snprintf(text, size, "%.17g", from);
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
    const std::string_view f_text = text(f_bytes, f_size);
    const std::string_view a_text = text(a_bytes, a_size);
    const std::string_view b_text = text(b_bytes, b_size);
    static expression::Program candidate;
    expression::ParseError error;
    if (!expression::parse_function(f_text, candidate, error)) {
        return refuse("f", error.column, error.message.data());
    }
    double a = 0.0;
    double b = 0.0;
    static Ball typed_a;
    static Ball typed_b;
    if (const char* refusal = read_end("a", "from", a_text, a, typed_a)) {
        return refusal;
    }
    if (const char* refusal = read_end("b", "to", b_text, b, typed_b)) {
        return refusal;
    }
    if (!(a < b)) {
        return say("b", "to must be greater than from.");
    }
    if (!quadrature::interval_length_finite(a, b)) {
        return say("b",
                   "The interval is too long for doubles: its length, to minus from, is beyond the largest "
                   "double, about 1.8e308, so the rules have no width h.");
    }
    if (!quadrature::interval_resolves(a, b, web::EXPLORER_MAX_N)) {
        return say("b",
                   "The interval is too narrow for doubles of its size: its nodes at n = 8192 would run together.");
    }
    function = candidate;
    expression::bind_literals(function, function_literals);
    {
        const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
        expression::bind_literals(function, function_balls);
        expression::bind_literals(function, function_series);
    }
    typed_lower_end = typed_a;
    typed_upper_end = typed_b;
    lower = a;
    upper = b;
    reference_known = false;
    derivative_known = {false, false};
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

// "TEXT COUNT DOUBLE KIND WITHIN SETTLED": the integral over the interval
// as typed, correctly rounded to its COUNT significant digits; where COUNT
// is 0, TEXT is 0, for a ball that holds 0, or else the ball's midpoint to
// 2 digits. Then the double nearest TEXT, KIND "proven" or "estimated",
// an upper bound of the distance between TEXT and the integral, and
// SETTLED "settled" where TEXT's digits, or its 0 beside f's size, can be
// measured against, "unsettled" where not. Or "!MESSAGE".
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_reference()
{
    ensure_reference();
    if (reference.kind == quadrature::ReferenceKind::none) {
        return no_reference();
    }
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s %d %.17g %s %s %s", reference.text, reference.digits,
                  reference_double, reference.kind == quadrature::ReferenceKind::proven ? "proven" : "estimated",
                  reference.within, reference.settled ? "settled" : "unsettled");
    return web::entry_text;
}

// "A B": the doubles the rules take for the ends, or "" where both are
// exactly the ends as typed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_rounded_ends()
{
    const bool exact = acb_is_exact(typed_lower_end.get()) && acb_is_exact(typed_upper_end.get()) &&
                       arf_equal_d(arb_midref(typed_lower_end.real()), lower) &&
                       arf_equal_d(arb_midref(typed_upper_end.real()), upper);
    web::entry_text[0] = '\0';
    if (!exact) {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%.17g %.17g", lower, upper);
    }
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
// per rule 1 to 3 and n of the sweep (%.17g), in balls: the truncation error
// is the rule at exact nodes over the interval as typed minus the integral,
// the rounding error the program's double minus that rule, so the rounding
// of the ends to doubles is rounding too. A rule whose double cannot be
// computed has the one line "RULE !MESSAGE". Or "!MESSAGE" without a
// reference.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_split()
{
    if (!ensure_reference()) {
        return no_reference();
    }
    const quadrature::BallScope scope(SPLIT_PRECISION, false);
    const Ball length = typed_upper_end - typed_lower_end;
    for (std::int64_t i = 0; i <= FINEST_N; ++i) {
        finest_nodes[static_cast<std::size_t>(i)] = f_ball(typed_lower_end + Ball(i) * length / Ball(FINEST_N));
    }
    static char line[200];
    std::size_t used = 0;
    auto append = [&used](const char* text) {
        used +=
            static_cast<std::size_t>(std::snprintf(web::entry_text + used, web::ENTRY_TEXT_SIZE - used, "%s", text));
    };
    // A part whose ball holds 0 is 0 as far as can be proven: a rule exact
    // for f (Simpson's for x^3) has no truncation error to show.
    auto nearest = [](const Ball& x) {
        return arb_contains_zero(x.real()) ? 0.0 : arf_get_d(arb_midref(x.real()), ARF_RND_NEAR);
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
            auto node = [stride](std::int64_t i) -> const Ball& {
                return finest_nodes[static_cast<std::size_t>(i * stride)];
            };
            const Ball h = length / Ball(count);
            const Ball exact = rule == 1   ? quadrature::exact_midpoint_rule(node, h, count)
                               : rule == 2 ? quadrature::exact_trapezoidal_rule(node, h, count)
                                           : quadrature::exact_simpson_rule(node, h, count);
            std::snprintf(line, sizeof line, "%d %.0f %.17g %.17g\n", rule, n, nearest(exact - reference.value),
                          nearest(Ball(value) - exact));
            append(line);
        });
    }
    return web::entry_text;
}

// Rule 1 to 3's proven bound of its truncation error at n over the interval
// as typed (quadrature/error_bounds.hpp): "BOUND MAX", the bound and the
// bound of max|f''| or max|f''''| it takes, each rounded up to 3 digits;
// "inf REASON" where there is no finite bound; "" for a rule or n the
// explorer does not offer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_error_bound(int rule, double n)
{
    web::entry_text[0] = '\0';
    if (!web::sample_usable(rule, n)) {
        return web::entry_text;
    }
    const auto bounded = rule == 1   ? quadrature::BoundedRule::midpoint
                         : rule == 2 ? quadrature::BoundedRule::trapezoid
                                     : quadrature::BoundedRule::simpson;
    const int order = quadrature::bound_order(bounded);
    const quadrature::DerivativeBound& derivative = derivative_bound(order);
    const char* name = order == 2 ? "f''" : "f''''";
    const double bound = quadrature::composite_error_bound(bounded, derivative, typed_lower_end, typed_upper_end,
                                                           static_cast<std::int64_t>(n));
    if (std::isfinite(bound)) {
        char bound_text[32] = "0";
        char maximum_text[32] = "0";
        if (bound > 0.0) {
            quadrature::format_upper_bound(bound, bound_text, sizeof bound_text);
        }
        if (derivative.bound > 0.0) {
            quadrature::format_upper_bound(derivative.bound, maximum_text, sizeof maximum_text);
        }
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%s %s", bound_text, maximum_text);
    } else if (derivative.beyond_double) {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "inf max|%s| on the interval is beyond the largest double, about 1.8e308.", name);
    } else if (std::isfinite(derivative.bound)) {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "inf The bound is beyond the largest double, about 1.8e308.");
    } else {
        char where[32];
        shortest_within(derivative.unbounded_from, derivative.unbounded_to, where, sizeof where);
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "inf No finite bound of %s can be proven near x = %s.",
                      name, where);
    }
    return web::entry_text;
}

// As typed_rule_sample, for sum 1 to 4: left, right, lower, upper
// (quadrature/riemann_sums.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_riemann_sample(int kind, double n)
{
    static constexpr const char* NAMES[] = {"left", "right", "lower", "upper"};
    web::entry_text[0] = '\0';
    if (!web::riemann_usable(kind, n)) {
        return web::entry_text;
    }
    if (!ensure_reference()) {
        return no_reference();
    }
    quadrature::NonFinitePoint<double> first;
    auto plain = f;
    auto watched = quadrature::watch_finite(plain, first);
    const double value =
        quadrature::riemann_sum(static_cast<quadrature::RiemannSum>(kind - 1), watched, lower, upper, n);
    if (first.found) {
        char sum[32];
        std::snprintf(sum, sizeof sum, "the %s sum", NAMES[kind - 1]);
        web::entry_text[0] = '!';
        console::describe_non_finite(first, sum, web::entry_text + 1, web::ENTRY_TEXT_SIZE - 1);
        return web::entry_text;
    }
    if (!std::isfinite(value)) {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE,
                      "!The %s sum overflows at n = %.0f: f's values, summed and times the interval's length, are "
                      "beyond the largest double, about 1.8e308.",
                      NAMES[kind - 1], n);
        return web::entry_text;
    }
    return web::sample_text(value, reference_double);
}

// Where f is proven monotone (quadrature/monotone_pieces.hpp), for the
// sums at n: "WHOLE PANELS", WHOLE the directions proven over [a, b]
// (quadrature::NON_DECREASING and NON_INCREASING as bits, 0 for none) and
// PANELS how many of the n panels between the nodes the sums take f is
// proven monotone on; "" for an n the explorer does not offer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_monotone(double n)
{
    // Pieces enough to prove a panel that a turning point of f only nears.
    constexpr int PANEL_PIECES = 64;
    web::entry_text[0] = '\0';
    if (!web::riemann_usable(1, n)) {
        return web::entry_text;
    }
    auto series = f_series;
    // Over the interval as typed, which the integral takes, and as the sums
    // take it, in doubles.
    double from = 0.0;
    double to = 0.0;
    quadrature::error_bound_detail::cover(typed_lower_end, typed_upper_end, from, to);
    const int whole =
        quadrature::monotone_directions(series, std::fmin(from, lower), std::fmax(to, upper), quadrature::MOST_PIECES);
    // The panels between the nodes as the sums step them.
    const auto panels = static_cast<std::int64_t>(n);
    const double h = (upper - lower) / n;
    double x = lower;
    std::int64_t proven = 0;
    for (std::int64_t i = 1; i <= panels; ++i) {
        const double next = i == panels ? upper : x + h;
        proven += whole != 0 || quadrature::monotone_directions(series, x, next, PANEL_PIECES) != 0 ? 1 : 0;
        x = x + h;
    }
    std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%d %lld", whole, static_cast<long long>(proven));
    return web::entry_text;
}

// f(x) in double: NaN or an infinity where f is not finite.
extern "C" EMSCRIPTEN_KEEPALIVE double typed_f_at(double x)
{
    return f(x);
}

// The composite Gauss-Legendre rule with `points` points per panel, 2 to 5,
// and `panels` panels, a whole number from 1 to 8192, over the problem:
// its double (%.17g), or "!MESSAGE" where f is not finite at a node or the
// sum overflows; "" for points or panels not offered.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_gauss_legendre(int points, double panels)
{
    web::entry_text[0] = '\0';
    const quadrature::GaussLegendreNodes* rule = gauss_rule(points);
    if (rule == nullptr || !(panels >= 1.0 && panels <= GAUSS_MOST_PANELS) || std::trunc(panels) < panels) {
        return web::entry_text;
    }
    quadrature::NonFinitePoint<double> first;
    auto plain = f;
    auto watched = quadrature::watch_finite(plain, first);
    const double value =
        quadrature::gauss_legendre_rule(watched, *rule, lower, upper, static_cast<std::int64_t>(panels));
    if (first.found) {
        web::entry_text[0] = '!';
        console::describe_non_finite(first, "the Gauss-Legendre rule", web::entry_text + 1, web::ENTRY_TEXT_SIZE - 1);
    } else if (!std::isfinite(value)) {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "!The sum overflows the doubles.");
    } else {
        std::snprintf(web::entry_text, web::ENTRY_TEXT_SIZE, "%.17g", value);
    }
    return web::entry_text;
}

// The m-point rule's nodes on [-1, 1], ascending, with their weights: "X W"
// per line (%.17g); "" for m outside 2 to 5.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_gauss_nodes(int points)
{
    web::entry_text[0] = '\0';
    const quadrature::GaussLegendreNodes* rule = gauss_rule(points);
    std::size_t used = 0;
    for (int j = 0; rule != nullptr && j < points; ++j) {
        const auto slot = static_cast<std::size_t>(j);
        used += static_cast<std::size_t>(std::snprintf(web::entry_text + used, web::ENTRY_TEXT_SIZE - used,
                                                       "%.17g %.17g\n", rule->nodes[slot], rule->weights[slot]));
    }
    return web::entry_text;
}

// Adaptive Simpson over the problem to tolerance, with at most
// most_evaluations values of f (web/adaptive_trace.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_adaptive_simpson(double tolerance, double most_evaluations)
{
    auto plain = f;
    return web::adaptive_trace(plain, lower, upper, tolerance, static_cast<std::int64_t>(most_evaluations));
}

// After method 4: Romberg's diagonal R[k][k] for k = 1 to its last row,
// one a line (%.17g); row k took 2^(k-1) + 1 values of f.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_romberg_diagonal()
{
    std::size_t used = 0;
    web::entry_text[0] = '\0';
    for (int k = 1; k <= romberg_stop.last_row; ++k) {
        const auto row = static_cast<std::size_t>(k);
        used += static_cast<std::size_t>(
            std::snprintf(web::entry_text + used, web::ENTRY_TEXT_SIZE - used, "%.17g\n", romberg_table[row][row]));
    }
    return web::entry_text;
}

int main()
{
    console::use_double_precision();
    return 0;
}
