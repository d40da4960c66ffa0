// The browser edition's entry for a function the student typed, run in the
// page's Worker. typed_problem() reads f, a and b; then typed_reference()
// computes the integral over [a, b] as typed, proven by ball arithmetic or
// else estimated, typed_method_result(k) the result files,
// typed_rule_sample() the explorer's values, typed_error_bound() the rules'
// proven error bounds, typed_riemann_sample() and typed_monotone() the
// explorer's left, right, lower and upper sums and where f is proven
// monotone, and typed_f_at() the curve; for the fair comparison,
// typed_gauss_legendre() and typed_adaptive_simpson() give the other
// rules' values, beside Romberg's diagonal in method 4's answer; and
// typed_data() integrates a table of measured data.
//
// Each function wraps one question to the typed problem
// (web/problem/typed_problem.hpp) and writes its answer as one JSON value
// (web/entry/entry_text.hpp): where nothing could be computed, {"refused"}
// says why in words.

#include "console/double_precision.hpp"
#include "console/reports.hpp"
#include "quadrature/data_rules.hpp"
#include "web/entry/adaptive_trace.hpp"
#include "web/entry/entry_text.hpp"
#include "web/entry/romberg_trace.hpp"
#include "web/entry/rule_trace.hpp"
#include "web/problem/data_table.hpp"
#include "web/problem/number_text.hpp"
#include "web/problem/syntax_json.hpp"
#include "web/problem/typed_problem.hpp"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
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

// {"refused": why}.
const char* reason(const web::Words& why)
{
    return web::refused(why.text);
}

// Refused where there is no settled reference to measure errors against;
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

// A rule's value at n, with its error against the reference; without a
// settled reference the value alone, and why it has no error; and where f
// was taken as its limit, where.
const char* sample(double value)
{
    web::Words limits;
    const char* const taken = web::limits_taken(problem(), limits) ? limits.text : nullptr;
    if (web::reference_settled(problem())) {
        return web::sample_answer(value, problem().reference.nearest, taken);
    }
    web::Words why;
    web::no_reference(problem(), why);
    return web::unmeasured_sample(value, why.text, taken);
}

// A member that is an array of doubles.
template <class Values> void numbers(web::JsonWriter& json, const char* name, const Values& values, std::size_t count)
{
    web::key(json, name);
    web::begin_array(json);
    for (std::size_t i = 0; i < count; ++i) {
        web::number(json, values[i]);
    }
    web::end_array(json);
}

}  // namespace

// The longest text of f, a or b read, in bytes: the page hands over at most
// one UTF-16 unit more of each, so that a longer text is refused as one.
extern "C" EMSCRIPTEN_KEEPALIVE int typed_longest_text()
{
    return static_cast<int>(expression::MAX_TEXT_LENGTH);
}

// Reads f(x) and the ends a and b, each its bytes of UTF-8 (a zero byte
// among them is refused, not an end), and makes them the problem:
// {"lower", "upper", "roundedEnds", "tree"}, the ends as the rules take
// them and, where they are not exactly the ends as typed, the same pair in
// full (%.17g) as text, else null, and f's tree as written
// (syntax_json.hpp); or {"refused", "field"}, field "f", "a" or "b", and
// the problem left as it was.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_problem(const char* f_bytes, int f_size, const char* a_bytes,
                                                          int a_size, const char* b_bytes, int b_size)
{
    auto text = [](const char* bytes, int size) {
        return std::string_view(bytes, size > 0 ? static_cast<std::size_t>(size) : 0);
    };
    const web::Refusal refusal =
        web::set_problem(problem(), text(f_bytes, f_size), text(a_bytes, a_size), text(b_bytes, b_size));
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    if (refusal.field != web::Field::none) {
        constexpr const char* FIELDS[] = {"", "f", "a", "b"};
        web::string_member(json, "refused", refusal.why.text);
        web::string_member(json, "field", FIELDS[static_cast<int>(refusal.field)]);
        if (refusal.instead.given) {
            web::key(json, "instead");
            web::begin_object(json);
            web::string_member(json, "f", refusal.instead.f.data());
            web::string_member(json, "a", refusal.instead.a.data());
            web::string_member(json, "b", refusal.instead.b.data());
            web::end_object(json);
        }
    } else {
        const std::array<double, 2> ends{problem().lower, problem().upper};
        web::number_member(json, "lower", ends[0]);
        web::number_member(json, "upper", ends[1]);
        web::key(json, "roundedEnds");
        if (web::ends_exact(problem())) {
            web::null(json);
        } else {
            web::begin_array(json);
            for (const double end : ends) {
                char in_full[32];
                std::snprintf(in_full, sizeof in_full, "%.17g", end);
                web::string(json, in_full);
            }
            web::end_array(json);
        }
        web::syntax_member(json, "tree", problem().syntax);
    }
    web::end_object(json);
    return web::finish_json(json);
}

// The integral over the interval as typed: {"text", "count", "double",
// "doubleText", "proven", "within", "settled"}. text is the integral
// correctly rounded to its count significant digits; where count is 0, it
// is 0, for a ball that holds 0, or else the ball's midpoint to 2 digits.
// double is the integral rounded to double, 0 where text is 0 (doubleText
// in full), proven whether it
// is proven or estimated, within an upper bound of the distance between
// text and the integral, and settled whether text's digits, or its 0
// beside f's size, can be measured against. Or refused.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_reference()
{
    const quadrature::ReferenceIntegral& integral = web::reference(problem());
    if (integral.kind == quadrature::ReferenceKind::none) {
        web::Words why;
        web::no_reference(problem(), why);
        return reason(why);
    }
    char double_text[32];
    std::snprintf(double_text, sizeof double_text, "%.17g", integral.nearest);
    const web::ReferenceText shown = web::reference_text(integral);
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    web::string_member(json, "text", shown.digits);
    web::integer_member(json, "count", integral.digits);
    web::number_member(json, "double", integral.nearest);
    web::string_member(json, "doubleText", double_text);
    web::boolean_member(json, "proven", integral.kind == quadrature::ReferenceKind::proven);
    web::string_member(json, "within", shown.within);
    web::boolean_member(json, "settled", integral.settled);
    web::end_object(json);
    return web::finish_json(json);
}

namespace {

// Romberg's stop, {"converged", "row", "last", "simpson"}: whether row
// `row` met the tolerance, or Romberg stopped at its row limit; row's last
// entry; and the Simpson column's entries of rows 2 to row, for their true
// errors. Then its diagonal R[k][k] for k = 1 to row; row k took
// 2^(k-1) + 1 values of f.
void romberg_members(web::JsonWriter& json)
{
    const quadrature::RombergRows stop = problem().romberg_stop;
    const quadrature::RombergTable& table = problem().romberg_table;
    const auto row = static_cast<std::size_t>(stop.last_row);
    web::key(json, "diagonal");
    web::begin_array(json);
    for (std::size_t k = 1; k <= row; ++k) {
        web::number(json, table[k][k]);
    }
    web::end_array(json);
    web::key(json, "stop");
    web::begin_object(json);
    web::boolean_member(json, "converged", stop.converged);
    web::integer_member(json, "row", stop.last_row);
    web::number_member(json, "last", table[row][row]);
    web::key(json, "simpson");
    web::begin_array(json);
    for (std::size_t k = 2; k <= row; ++k) {
        web::number(json, table[k][2]);
    }
    web::end_array(json);
    web::end_object(json);
}

}  // namespace

// Method 1 to 4's result file, its errors against the reference rounded to
// double: {"file"}, with for a sweep "doubles", each row's value in full,
// and for Romberg "stop" and "diagonal" (romberg_members); where no
// reference is settled, "unmeasured" too, why its errors are not computed;
// refused where the method cannot run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_method_result(int method)
{
    if (method < 1 || method > console::METHOD_COUNT) {
        return web::refused(web::NOT_OFFERED);
    }
    const web::MethodOutcome outcome = web::write_method_file(problem(), method);
    if (!outcome.written) {
        web::Words why;
        web::describe_failure(method, outcome, why.text, sizeof why.text);
        return reason(why);
    }
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    if (!web::result_file_member(json, console::METHOD_FILES[method - 1].name)) {
        return web::refused(web::NOT_WRITTEN);
    }
    if (method == console::METHOD_COUNT) {
        romberg_members(json);
    } else {
        numbers(json, "doubles", outcome.values, static_cast<std::size_t>(outcome.rows));
    }
    if (!web::reference_settled(problem())) {
        web::Words why;
        web::no_reference(problem(), why);
        web::string_member(json, "unmeasured", why.text);
    }
    web::end_object(json);
    return web::finish_json(json);
}

namespace {

// A Gauss-Legendre rule's nodes, nullptr for another rule.
const quadrature::GaussLegendreNodes* gauss_of(int rule)
{
    return web::gauss_points(rule) > 0 ? web::gauss_rule(problem(), web::gauss_points(rule)) : nullptr;
}

}  // namespace

// As rule_sample, for any rule of the explorer's and the typed f
// (web::sample_answer), or refused; where no reference is settled, the
// value alone, and why (web::unmeasured_sample).
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_rule_sample(int rule, double n)
{
    const quadrature::GaussLegendreNodes* gauss = gauss_of(rule);
    if (!web::sample_usable(rule, n) || (web::gauss_points(rule) > 0 && gauss == nullptr)) {
        return web::refused(web::NOT_OFFERED);
    }
    double value = 0.0;
    web::Words why;
    if (!web::rule_value(problem(), rule, n, value, why, gauss)) {
        return reason(why);
    }
    return sample(value);
}

// The nodes the explorer's rule takes at n, up to web::TRACED_MAX_N
// (rule_trace.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_rule_nodes(int rule, double n)
{
    InDouble f;
    return web::rule_trace(rule, f, problem().lower, problem().upper, n, gauss_of(rule));
}

// Each sweep value's error taken apart (web::split_errors), with the
// page's signs, integral - value: {"rules": [...]}, for rules 1 to 3 each
// {"rows": [{"n", "truncation", "rounding"}]} and, where a row has no
// split (web::RuleSplit), "refused" after the rows before it. Refused whole
// without a reference.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_split()
{
    if (const char* refusal = without_reference()) {
        return refusal;
    }
    const std::array<web::RuleSplit, 3>& split = web::split_errors(problem());
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    web::key(json, "rules");
    web::begin_array(json);
    for (const web::RuleSplit& parts : split) {
        web::begin_object(json);
        web::key(json, "rows");
        web::begin_array(json);
        std::size_t row = 0;
        console::for_each_sweep_n([&](double n) {
            if (row < static_cast<std::size_t>(parts.rows)) {
                web::begin_object(json);
                web::number_member(json, "n", n);
                web::number_member(json, "truncation", -parts.truncation[row]);
                web::number_member(json, "rounding", -parts.rounding[row]);
                web::end_object(json);
            }
            ++row;
        });
        web::end_array(json);
        if (parts.failed) {
            web::string_member(json, "refused", parts.why.text);
        }
        web::end_object(json);
    }
    web::end_array(json);
    web::end_object(json);
    return web::finish_json(json);
}

// The explorer's rule's proven bound of its truncation error at n over the
// interval as typed (reference/error_bounds.hpp), refused for a rule or n
// the explorer does not offer. Where it is finite:
//   "bound", a double rounded up, whole, for the page rounds it once, as it
//   shows it; "maximum", the bound of max|f^(p)| it takes, rounded up to 3
//   digits as text; where that maximum is proven to its 3 digits,
//   "attained", them, "at", the point where it is reached, to 4 digits, and
//   "end", whether that point is an end of the interval; "numerator",
//   "denominator" and "parts", its term, for the formula with its numbers
//   filled in; and "ends_equal" where f^(p-1) takes the same value at both
//   ends (RuleBound), with "end_value", that value to 3 digits, for then
//   the leading error term vanishes.
// Where it is infinite: {"infinite": true, "reason"}, with "f_near", what
// is known of f itself near the point to blame ("bounded", "infinite" or
// "unknown"), "inside", whether that point is inside (a, b), and "near",
// the point, where no finite bound of f^(p) is proven.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_error_bound(int rule, double n)
{
    if (!web::sample_usable(rule, n)) {
        return web::refused(web::NOT_OFFERED);
    }
    const web::RuleBound bound = web::error_bound(problem(), rule, n);
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    if (!std::isfinite(bound.bound)) {
        web::boolean_member(json, "infinite", true);
        web::string_member(json, "reason", bound.why.text);
        constexpr const char* NEAR_WORDS[] = {"bounded", "infinite", "unknown"};
        web::string_member(json, "f_near", NEAR_WORDS[static_cast<int>(bound.f_near)]);
        web::boolean_member(json, "inside", bound.inside);
        if (!std::isfinite(bound.derivative->bound) && !bound.derivative->beyond_double) {
            char point[32];
            web::format_shortest_within(bound.derivative->unbounded_from, bound.derivative->unbounded_to, point,
                                        sizeof point);
            web::string_member(json, "near", point);
        }
    } else {
        char maximum_text[32] = "0";
        if (bound.derivative->bound > 0.0) {
            web::format_upper_bound(bound.derivative->bound, maximum_text, sizeof maximum_text);
        }
        web::number_member(json, "bound", bound.bound);
        web::string_member(json, "maximum", maximum_text);
        const quadrature::DerivativeBound& derivative = *bound.derivative;
        if (derivative.attained) {
            char text[32];
            std::snprintf(text, sizeof text, "%.*e", quadrature::MAXIMUM_DIGITS - 1, derivative.bound);
            web::string_member(json, "attained", text);
            std::snprintf(text, sizeof text, "%.4g", derivative.at);
            web::string_member(json, "at", text);
            web::boolean_member(json, "end", derivative.at_end);
        }
        if (bound.ends_equal) {
            char text[32];
            web::format_digits(bound.end_derivatives[0].real(), 3, text, sizeof text);
            web::boolean_member(json, "ends_equal", true);
            web::string_member(json, "end_value", arb_contains_zero(bound.end_derivatives[0].real()) ? "0" : text);
        }
        web::number_member(json, "numerator", bound.term.numerator);
        web::number_member(json, "denominator", bound.term.denominator);
        web::number_member(json, "parts", static_cast<double>(bound.term.parts));
    }
    web::end_object(json);
    return web::finish_json(json);
}

// As typed_rule_sample, for sum 1 to 4: left, right, lower, upper
// (quadrature/riemann_sums.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_riemann_sample(int kind, double n)
{
    if (!web::riemann_usable(kind, n)) {
        return web::refused(web::NOT_OFFERED);
    }
    double value = 0.0;
    web::Words why;
    if (!web::riemann_value(problem(), kind, n, value, why)) {
        return reason(why);
    }
    return sample(value);
}

// Where f is proven monotone (reference/monotone_pieces.hpp), for the
// sums at n: {"whole", "panels"}, whole the directions proven over [a, b]
// (quadrature::NON_DECREASING and NON_INCREASING as bits, 0 for none) and
// panels how many of the n panels between the nodes the sums take f is
// proven monotone on; refused for an n the explorer does not offer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_monotone(double n)
{
    if (!web::riemann_usable(1, n)) {
        return web::refused(web::NOT_OFFERED);
    }
    const quadrature::MonotonePanels found = web::monotone(problem(), n);
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    web::integer_member(json, "whole", found.whole);
    web::integer_member(json, "panels", found.proven);
    web::end_object(json);
    return web::finish_json(json);
}

// f(x) in double: NaN or an infinity where f is not finite.
extern "C" EMSCRIPTEN_KEEPALIVE double typed_f_at(double x)
{
    return web::f_at(problem(), x);
}

// The composite Gauss-Legendre rule with `points` points per panel, 1 to 5,
// and `panels` panels, a whole number from 1 to 8192, over the problem:
// {"value"}; refused where f is not finite at a node or the sum overflows,
// or for points or panels not offered.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_gauss_legendre(int points, double panels)
{
    const quadrature::GaussLegendreNodes* rule =
        web::gauss_legendre_offered(points, panels) ? web::gauss_rule(problem(), points) : nullptr;
    if (rule == nullptr) {
        return web::refused(web::NOT_OFFERED);
    }
    double value = 0.0;
    web::Words why;
    if (!web::gauss_legendre_value(problem(), *rule, static_cast<std::int64_t>(panels), value, why)) {
        return reason(why);
    }
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    web::number_member(json, "value", value);
    web::end_object(json);
    return web::finish_json(json);
}

// The m-point rule's nodes on [-1, 1], ascending, with their weights:
// {"nodes", "weights"}; refused for m outside 1 to 5.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_gauss_nodes(int points)
{
    const quadrature::GaussLegendreNodes* rule = web::gauss_rule(problem(), points);
    if (rule == nullptr) {
        return web::refused(web::NOT_OFFERED);
    }
    const auto count = static_cast<std::size_t>(points);
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    numbers(json, "nodes", rule->nodes, count);
    numbers(json, "weights", rule->weights, count);
    web::end_object(json);
    return web::finish_json(json);
}

// The m-point rule's exactness, shown: its error on x^k over [-1, 1] in one
// panel, k = 0 to 2m, against 2/(k + 1) for even k and 0 for odd:
// {"errors"}, 0 to rounding up to degree 2m - 1 and not at 2m; refused for
// m outside 1 to 5.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_gauss_exactness(int points)
{
    const quadrature::GaussLegendreNodes* rule = web::gauss_rule(problem(), points);
    if (rule == nullptr) {
        return web::refused(web::NOT_OFFERED);
    }
    std::array<double, 2 * quadrature::GAUSS_LEGENDRE_MOST_POINTS + 1> errors{};
    const auto degrees = static_cast<std::size_t>(2 * points + 1);
    for (std::size_t k = 0; k < degrees; ++k) {
        auto power = [k](double x) {
            double value = 1.0;
            for (std::size_t i = 0; i < k; ++i) {
                value *= x;
            }
            return value;
        };
        const double integral = k % 2 == 0 ? 2.0 / static_cast<double>(k + 1) : 0.0;
        errors[k] = quadrature::gauss_legendre_rule(power, *rule, -1.0, 1.0, 1) - integral;
    }
    web::JsonWriter json = web::answer();
    web::begin_object(json);
    numbers(json, "errors", errors, degrees);
    web::end_object(json);
    return web::finish_json(json);
}

// Adaptive Simpson over the problem to tolerance, with at most
// most_evaluations values of f (web/entry/adaptive_trace.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_adaptive_simpson(double tolerance, double most_evaluations)
{
    InDouble f;
    return web::adaptive_trace(f, problem().lower, problem().upper, tolerance,
                               static_cast<std::int64_t>(most_evaluations));
}

namespace {

// A table of data and what the data rules make of it: large, so kept here
// rather than on the stack, with a buffer of its own for its answer, up to
// MOST_DATA_POINTS points and their running integrals.
struct DataWork {
    web::DataTable table;
    quadrature::DataIntegral trapezoid;
    quadrature::DataIntegral scheme;
    std::array<char, 262144> answer;
};
DataWork& data_work()
{
    static DataWork work;
    return work;
}

constexpr const char* DATA_RULE_KEYS[] = {"trapezoid", "simpson", "three-eighths"};

// {"value", "running", "pieces": [[first, last, rule, value], ...]}.
void data_integral_member(web::JsonWriter& json, const char* name, const quadrature::DataIntegral& integral,
                          std::size_t count)
{
    web::key(json, name);
    web::begin_object(json);
    web::number_member(json, "value", integral.value);
    numbers(json, "running", integral.running, count);
    web::key(json, "pieces");
    web::begin_array(json);
    for (std::size_t i = 0; i < integral.pieces; ++i) {
        const quadrature::DataPiece& piece = integral.piece[i];
        web::begin_array(json);
        web::integer(json, static_cast<std::int64_t>(piece.first));
        web::integer(json, static_cast<std::int64_t>(piece.last));
        web::string(json, DATA_RULE_KEYS[static_cast<int>(piece.rule)]);
        web::number(json, piece.value);
        web::end_array(json);
    }
    web::end_array(json);
    web::end_object(json);
}

}  // namespace

// A table of measured data, its bytes of UTF-8 (web/problem/data_table.hpp),
// integrated by the data rules (quadrature/data_rules.hpp): {"points",
// "header", "trapezoid", "scheme"}, each integral {"value", "running",
// "pieces"}; and "integral", the problem's integral rounded to double,
// where the table spans the problem's [a, b] and the integral is settled,
// else null. Or {"refused", "row", "column"}, the row and column
// at fault, 0 where none is.
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_data(const char* bytes, int size)
{
    DataWork& work = data_work();
    web::DataRefusal refusal;
    const std::string_view text(bytes, size > 0 ? static_cast<std::size_t>(size) : 0);
    web::JsonWriter json = web::json_writer(work.answer.data(), work.answer.size());
    web::begin_object(json);
    if (!web::read_data_table(text, work.table, refusal)) {
        web::string_member(json, "refused", refusal.why);
        web::integer_member(json, "row", refusal.row);
        web::integer_member(json, "column", refusal.column);
        web::end_object(json);
        return web::finish_json(json);
    }
    const web::DataTable& table = work.table;
    quadrature::data_trapezoid(table.x.data(), table.y.data(), table.count, work.trapezoid);
    quadrature::data_simpson(table.x.data(), table.y.data(), table.count, work.scheme);
    if (!std::isfinite(work.trapezoid.value) || !std::isfinite(work.scheme.value)) {
        web::string_member(json, "refused", web::DATA_BEYOND_DOUBLES);
        web::integer_member(json, "row", 0);
        web::integer_member(json, "column", 0);
        web::end_object(json);
        return web::finish_json(json);
    }
    web::key(json, "points");
    web::begin_array(json);
    for (std::size_t i = 0; i < table.count; ++i) {
        web::begin_array(json);
        web::number(json, table.x[i]);
        web::number(json, table.y[i]);
        web::end_array(json);
    }
    web::end_array(json);
    web::boolean_member(json, "header", table.header);
    data_integral_member(json, "trapezoid", work.trapezoid, table.count);
    data_integral_member(json, "scheme", work.scheme, table.count);
    web::key(json, "integral");
    // From a to b as the rules take them: where a typed end is not a double,
    // the integral over the interval as typed differs from the one over
    // those doubles by |f| times the end's rounding, far below what the
    // data rules leave.
    const std::equal_to<double> same;
    const bool spans = same(table.x[0], problem().lower) && same(table.x[table.count - 1], problem().upper);
    if (spans && web::reference_settled(problem())) {
        web::number(json, problem().reference.nearest);
    } else {
        web::null(json);
    }
    web::end_object(json);
    return web::finish_json(json);
}

// Romberg's table to a student's tolerance, and rows_past rows after its
// stop (web/entry/romberg_trace.hpp).
extern "C" EMSCRIPTEN_KEEPALIVE const char* typed_romberg(double tolerance, int rows_past)
{
    InDouble f;
    return web::romberg_trace(f, problem().lower, problem().upper, tolerance, rows_past);
}

int main()
{
    console::use_double_precision();
    return 0;
}
