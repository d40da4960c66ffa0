#include "web/problem/typed_problem.hpp"

#include "expression/ball_literals.hpp"
#include "expression/evaluate.hpp"
#include "expression/parse.hpp"
#include "expression/series_literals.hpp"
#include "expression/substitute.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/exact_node_rules.hpp"
#include "quadrature/finite_values.hpp"
#include "quadrature/riemann_sums.hpp"
#include "reference/gauss_legendre_nodes.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace web {

using quadrature::Ball;

namespace {

// The split's balls need hold only a double's rounding error to a few
// digits: 128 bits, about 38 digits, take half the time of the reference's.
constexpr slong SPLIT_PRECISION = 128;

// f in each arithmetic, with its constants bound for it, as the rules, the
// reference and the bounds call it.
struct InDouble {
    const TypedProblem* problem;
    double operator()(double x) const { return f_at(*problem, x); }
};

// f, or one term of it, in the arithmetic of Real, with its constants
// bound for it, as the reference, the bounds and the split call it: one
// type for each arithmetic, whether of f or of a term.
template <class Real> struct In {
    const expression::Program* program;
    const expression::Literals<Real>* literals;
    Real operator()(const Real& x) const { return expression::evaluate(*program, *literals, x); }
};

In<Ball> in_balls(const TypedProblem& problem)
{
    return {&problem.function, &problem.literal_balls};
}

In<quadrature::Real50> in_50_digits(const TypedProblem& problem)
{
    return {&problem.function, &problem.literals50};
}

In<quadrature::Series> in_series(const TypedProblem& problem)
{
    return {&problem.function, &problem.literal_series};
}

In<quadrature::LimitSeries> in_limits(const TypedProblem& problem)
{
    return {&problem.function, &problem.literal_limits};
}

// Reads one end of the interval: as the double the rules take, and as a ball
// that holds the value typed. False, with why, where it is refused.
bool read_end(TypedProblem& problem, std::string_view text, EndName name, double& end, Ball& typed, Words& why)
{
    expression::ParseError error;
    if (!expression::parse_constant(text, problem.end, error)) {
        refused_at(error, why);
        return false;
    }
    end = expression::evaluate(problem.end, 0.0);
    const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
    expression::bind_literals(problem.end, problem.end_balls);
    typed = expression::evaluate(problem.end, problem.end_balls, Ball(0));
    if (!std::isfinite(end)) {
        end_not_finite(name, end, why);
        return false;
    }
    return true;
}

// text without the white space around it.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view SPACE = " \t\n\r";
    const std::size_t first = text.find_first_not_of(SPACE);
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

// Whether an end as typed is infinity, as inf, infinity or \u221e with a
// sign or none: +1 or -1, else 0.
int infinite_end(std::string_view text)
{
    text = trimmed(text);
    int sign = 1;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    auto lower_case_is = [text](std::string_view word) {
        if (text.size() != word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) {
                return false;
            }
        }
        return true;
    };
    return lower_case_is("inf") || lower_case_is("infinity") || text == "\u221e" ? sign : 0;
}

// The refusal of an interval with an infinite end (lower_sign, upper_sign
// each 0 or the end's sign), with the same integral over a finite interval
// instead where f's text changes into it: f(a + t/(1 - t))/(1 - t)^2 over
// [0, 1] for [a, inf], f(b - t/(1 - t))/(1 - t)^2 for [-inf, b], and
// f(t/(1 - t^2)) (1 + t^2)/(1 - t^2)^2 over [-1, 1] for the whole line.
void refuse_infinite(std::string_view f, std::string_view a, std::string_view b, int lower_sign, int upper_sign,
                     expression::Program& scratch, Refusal& refusal)
{
    if (lower_sign > 0 || upper_sign < 0) {
        refusal.field = Field::b;
        reversed_interval(false, refusal.why);
        return;
    }
    refusal.field = upper_sign != 0 ? Field::b : Field::a;
    const bool whole_line = lower_sign < 0 && upper_sign > 0;
    std::array<char, expression::MAX_TEXT_LENGTH + 1> change{};
    int written = 0;
    if (whole_line) {
        written = std::snprintf(change.data(), change.size(), "x/(1-x^2)");
    } else {
        const std::string_view finite = trimmed(upper_sign > 0 ? a : b);
        const char* const sign = upper_sign > 0 ? "+" : "-";
        written = finite == "0" ? std::snprintf(change.data(), change.size(), "%sx/(1-x)", upper_sign > 0 ? "" : "-")
                                : std::snprintf(change.data(), change.size(), "(%.*s)%sx/(1-x)",
                                                static_cast<int>(finite.size()), finite.data(), sign);
    }
    std::array<char, expression::MAX_TEXT_LENGTH + 1> mapped{};
    Instead& instead = refusal.instead;
    const auto fits = [](int length, std::size_t size) {
        return length >= 0 && static_cast<std::size_t>(length) < size;
    };
    // Offered only where it fits and the reader takes it, nested as it is.
    expression::ParseError error;
    instead.given = fits(written, change.size()) &&
                    expression::substitute_x(f, change.data(), mapped.data(), mapped.size()) &&
                    fits(std::snprintf(instead.f.data(), instead.f.size(), "(%s)%s", mapped.data(),
                                       whole_line ? "*(1+x^2)/(1-x^2)^2" : "/(1-x)^2"),
                         instead.f.size()) &&
                    expression::parse_function(instead.f.data(), scratch, error);
    std::snprintf(instead.a.data(), instead.a.size(), "%s", whole_line ? "-1" : "0");
    std::snprintf(instead.b.data(), instead.b.size(), "1");
    infinite_interval(lower_sign != 0, upper_sign != 0, instead.given, refusal.why);
}

// The refusal of ends typed in reverse, with the same integral instead:
// that of -f from b to a, since the integral from a to b is minus the one
// from b to a.
void refuse_reversed(std::string_view f, std::string_view a, std::string_view b, expression::Program& scratch,
                     Refusal& refusal)
{
    refusal.field = Field::b;
    Instead& instead = refusal.instead;
    const std::string_view from = trimmed(b);
    const std::string_view to = trimmed(a);
    const int written =
        std::snprintf(instead.f.data(), instead.f.size(), "-(%.*s)", static_cast<int>(f.size()), f.data());
    expression::ParseError error;
    instead.given = written >= 0 && static_cast<std::size_t>(written) < instead.f.size() &&
                    expression::parse_function(instead.f.data(), scratch, error);
    std::snprintf(instead.a.data(), instead.a.size(), "%.*s", static_cast<int>(from.size()), from.data());
    std::snprintf(instead.b.data(), instead.b.size(), "%.*s", static_cast<int>(to.size()), to.data());
    reversed_interval(instead.given, refusal.why);
}

// max|f^(order)| for an even order from 2 to 2 GAUSS_LEGENDRE_MOST_POINTS
// over the interval as typed.
const quadrature::DerivativeBound& derivative_bound(TypedProblem& problem, int order)
{
    const auto slot = static_cast<std::size_t>(order / 2 - 1);
    if (!problem.derivative_known[slot]) {
        problem.derivative_bounds[slot] =
            quadrature::derivative_bound(in_series(problem), problem.typed_lower, problem.typed_upper, order);
        problem.derivative_known[slot] = true;
    }
    return problem.derivative_bounds[slot];
}

// Whether the ends as typed are proven the same number: the same text, or
// balls that are the same exact number.
bool same_ends(std::string_view a, std::string_view b, const Ball& typed_a, const Ball& typed_b)
{
    return trimmed(a) == trimmed(b) ||
           (acb_is_exact(typed_a.get()) && acb_is_exact(typed_b.get()) && acb_equal(typed_a.get(), typed_b.get()));
}

// Whether [a, b] in doubles, of ends not proven in reverse, gives the rules
// an interval; where not, why. Ends whose doubles are not in order are too
// close for doubles, whatever their order as typed.
bool interval_usable(double a, double b, Words& why)
{
    if (!(a < b)) {
        interval_words(IntervalFault::too_narrow, why);
        return false;
    }
    if (!quadrature::interval_length_finite(a, b)) {
        interval_words(IntervalFault::too_long, why);
        return false;
    }
    if (!quadrature::interval_resolves(a, b, EXPLORER_MAX_N)) {
        interval_words(IntervalFault::too_narrow, why);
        return false;
    }
    return true;
}

}  // namespace

Refusal set_problem(TypedProblem& problem, std::string_view f, std::string_view a, std::string_view b)
{
    Refusal refusal;
    expression::ParseError error;
    if (!expression::parse_function(f, problem.candidate, error, problem.candidate_syntax)) {
        refusal.field = Field::f;
        refused_at(error, refusal.why);
        return refusal;
    }
    double lower = 0.0;
    double upper = 0.0;
    Ball typed_lower;
    Ball typed_upper;
    const int lower_sign = infinite_end(a);
    const int upper_sign = infinite_end(b);
    if (lower_sign != 0 || upper_sign != 0) {
        // The finite end, if any, must be one the reader takes.
        if ((lower_sign == 0 && !read_end(problem, a, EndName::from, lower, typed_lower, refusal.why)) ||
            (upper_sign == 0 && !read_end(problem, b, EndName::to, upper, typed_upper, refusal.why))) {
            refusal.field = lower_sign == 0 ? Field::a : Field::b;
            return refusal;
        }
        refuse_infinite(f, a, b, lower_sign, upper_sign, problem.end, refusal);
        return refusal;
    }
    if (!read_end(problem, a, EndName::from, lower, typed_lower, refusal.why)) {
        refusal.field = Field::a;
        return refusal;
    }
    if (!read_end(problem, b, EndName::to, upper, typed_upper, refusal.why)) {
        refusal.field = Field::b;
        return refusal;
    }
    if (same_ends(a, b, typed_lower, typed_upper)) {
        interval_words(IntervalFault::empty, refusal.why);
        refusal.field = Field::b;
        return refusal;
    }
    if (arb_lt(typed_upper.real(), typed_lower.real()) != 0) {
        refuse_reversed(f, a, b, problem.end, refusal);
        return refusal;
    }
    if (!interval_usable(lower, upper, refusal.why)) {
        refusal.field = Field::b;
        return refusal;
    }
    problem.function = problem.candidate;
    problem.syntax = problem.candidate_syntax;
    expression::bind_literals(problem.function, problem.literals50);
    {
        const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
        expression::bind_literals(problem.function, problem.literal_balls);
        expression::bind_literals(problem.function, problem.literal_series);
        expression::bind_literals(problem.function, problem.literal_limits);
    }
    problem.typed_lower = typed_lower;
    problem.typed_upper = typed_upper;
    problem.lower = lower;
    problem.upper = upper;
    problem.reference_known = false;
    problem.derivative_known = {};
    problem.romberg_stop = {0, false};
    problem.split_known = false;
    problem.limit_count = 0;
    return refusal;
}

namespace {

// f's value as x nears an end of the interval (direction 1 from a, -1
// from b), where f in doubles is NaN and no Taylor series cancels: the
// double that f in balls at each of the LIMIT_DISTANCES, as shares of the
// length inside from that end, rounds to, where they all give the same;
// else NaN. So 0 for e^(-x) after the
// change of variable of [0, inf) at t = 1, and NaN for sin x there.
constexpr int LIMIT_DISTANCES[] = {200, 400, 800};

// The bits of a double's significand, which a ball of f's limit must fix
// for its double to be the limit's.
constexpr slong DOUBLE_BITS = 53;

double limit_from_inside(const TypedProblem& problem, double end, int direction)
{
    const In<Ball> f = in_balls(problem);
    const Ball at(end);
    auto from_end = quadrature::at_distance(f, at, direction);
    const quadrature::Real50 length(problem.upper - problem.lower);
    double agreed = std::numeric_limits<double>::quiet_NaN();
    for (const int bits : LIMIT_DISTANCES) {
        const double value = quadrature::nearest_double(from_end(ldexp(length, -bits)));
        if (!std::isfinite(value) || (bits != LIMIT_DISTANCES[0] && !std::equal_to<double>()(value, agreed))) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        agreed = value;
    }
    return agreed;
}

}  // namespace

double f_at(const TypedProblem& problem, double x)
{
    const double value = expression::evaluate(problem.function, x);
    if (!std::isnan(value)) {
        return value;
    }
    for (std::size_t i = 0; i < problem.limit_count; ++i) {
        if (std::equal_to<double>()(problem.limits[i].x, x)) {
            return problem.limits[i].value;
        }
    }
    if (problem.limit_count == MOST_TAKEN_LIMITS) {
        return value;
    }
    TakenLimit& taken = problem.limits[problem.limit_count++];
    taken = {x, value, false};
    const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
    In<quadrature::LimitSeries> f_limit = in_limits(problem);
    const int side = std::equal_to<double>()(x, problem.lower) ? 1 : std::equal_to<double>()(x, problem.upper) ? -1 : 0;
    const Ball there = quadrature::limit_at(f_limit, Ball(x), side);
    // The ball must settle the double, not leave it to its midpoint.
    if (isfinite(there) && (acb_is_zero(there.get()) || arb_rel_accuracy_bits(there.real()) >= DOUBLE_BITS)) {
        taken.value = arf_get_d(arb_midref(there.real()), ARF_RND_NEAR);
    } else if (side != 0) {
        taken.value = limit_from_inside(problem, x, side);
        taken.from_inside = !std::isnan(taken.value);
    }
    return taken.value;
}

bool limits_taken(const TypedProblem& problem, Words& words)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < problem.limit_count && length < sizeof words.text; ++i) {
        const TakenLimit& point = problem.limits[i];
        if (std::isnan(point.value)) {
            continue;
        }
        char x[32];
        char value[32];
        format_shortest(point.x, x);
        format_shortest(point.value, value);
        const int written =
            point.from_inside
                ? std::snprintf(words.text + length, sizeof words.text - length,
                                "%sAt x = %s, f is not a number in doubles: its value as x nears that end, %s, the "
                                "same at 2^-%d, 2^-%d and 2^-%d of the interval from it, is taken as its value "
                                "(estimated, not proven).",
                                length == 0 ? "" : " ", x, value, LIMIT_DISTANCES[0], LIMIT_DISTANCES[1],
                                LIMIT_DISTANCES[2])
                : std::snprintf(words.text + length, sizeof words.text - length,
                                "%sAt x = %s, f is 0/0 in doubles: its limit there, %s, is taken as its value.",
                                length == 0 ? "" : " ", x, value);
        length += written > 0 ? static_cast<std::size_t>(written) : sizeof words.text;
    }
    return length > 0;
}

bool ends_exact(const TypedProblem& problem)
{
    return acb_is_exact(problem.typed_lower.get()) && acb_is_exact(problem.typed_upper.get()) &&
           arf_equal_d(arb_midref(problem.typed_lower.real()), problem.lower) &&
           arf_equal_d(arb_midref(problem.typed_upper.real()), problem.upper);
}

namespace {

// The integral of f, a sum, as the sum of its terms' integrals, each
// taken alone: each term's work is far less than the whole's where the
// terms' troubles lie in different places, as three narrow peaks do. Each
// term is given the work of a step of the whole f, so that all of them
// together take about the work of the whole. Where only_proven, a term
// that is not proven ends the attempt at once. False where f is no sum,
// or a term or the sum settles nothing.
bool integral_term_by_term(TypedProblem& problem, quadrature::ReferenceIntegral& sum, bool only_proven)
{
    std::array<expression::Term, expression::MOST_TERMS> terms{};
    const std::size_t count = expression::top_level_terms(problem.syntax, terms);
    if (count < 2) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text(problem.syntax.text.data() + terms[i].begin, terms[i].length);
        expression::ParseError error;
        if (!expression::parse_function(text, problem.term, error)) {
            return false;
        }
        expression::bind_literals(problem.term, problem.term50);
        const quadrature::BallScope scope(quadrature::REFERENCE_PRECISION, false);
        expression::bind_literals(problem.term, problem.term_balls);
        expression::bind_literals(problem.term, problem.term_limits);
        quadrature::ReferenceIntegral& part = problem.term_integrals[i];
        part = quadrature::reference_integral(
            In<Ball>{&problem.term, &problem.term_balls}, In<quadrature::Real50>{&problem.term, &problem.term50},
            In<quadrature::LimitSeries>{&problem.term, &problem.term_limits}, problem.typed_lower, problem.typed_upper,
            static_cast<std::int64_t>(problem.function.step_count));
        if (part.kind == quadrature::ReferenceKind::none ||
            (only_proven && part.kind != quadrature::ReferenceKind::proven)) {
            return false;
        }
        if (terms[i].subtracted) {
            part.value = -part.value;
        }
    }
    In<Ball> f = in_balls(problem);
    return quadrature::sum_of_parts(sum, problem.term_integrals.data(), count, f, problem.typed_lower,
                                    problem.typed_upper);
}

}  // namespace

const quadrature::ReferenceIntegral& reference(TypedProblem& problem)
{
    if (!problem.reference_known) {
        // A sum whose terms are each proven, and whose sum of them proves
        // every digit shown, needs no attempt at the whole, which for
        // narrow peaks in different places costs ten times the terms'.
        quadrature::ReferenceIntegral sum;
        if (integral_term_by_term(problem, sum, true) && sum.digits == quadrature::REFERENCE_DIGITS) {
            problem.reference = sum;
        } else {
            problem.reference = quadrature::reference_integral(
                in_balls(problem), in_50_digits(problem), in_limits(problem), problem.typed_lower, problem.typed_upper,
                static_cast<std::int64_t>(problem.function.step_count));
            if (problem.reference.kind == quadrature::ReferenceKind::none &&
                integral_term_by_term(problem, sum, false)) {
                problem.reference = sum;
            }
        }
        problem.reference_known = true;
    }
    return problem.reference;
}

bool reference_settled(TypedProblem& problem)
{
    // Errors measured against an integral with no settled digit would be
    // noise presented as figures.
    const quadrature::ReferenceIntegral& integral = reference(problem);
    return integral.kind != quadrature::ReferenceKind::none && integral.settled;
}

void no_reference(TypedProblem& problem, Words& why)
{
    no_reference_words(reference(problem), why);
}

MethodOutcome write_method_file(TypedProblem& problem, int method)
{
    InDouble f{&problem};
    const double measured_against =
        reference_settled(problem) ? reference(problem).nearest : std::numeric_limits<double>::quiet_NaN();
    const MethodOutcome outcome =
        write_typed_method_file(method, f, problem.lower, problem.upper, measured_against, problem.romberg_table);
    if (method == console::METHOD_COUNT) {
        problem.romberg_stop = outcome.romberg;
    }
    return outcome;
}

bool rule_value(const TypedProblem& problem, int rule, double n, double& value, Words& why,
                const quadrature::GaussLegendreNodes* gauss)
{
    MethodOutcome outcome;
    InDouble f{&problem};
    auto watched = quadrature::watch_finite(f, outcome.non_finite);
    value = page_rule(rule, watched, problem.lower, problem.upper, n, gauss);
    if (std::isfinite(value)) {
        return true;
    }
    outcome.overflow_n = n;
    if (rule <= SIMPSON_RULE) {
        describe_failure(rule, outcome, why.text, sizeof why.text);
    } else {
        describe_failure_of(page_rule_name(rule), outcome, why.text, sizeof why.text);
    }
    return false;
}

bool riemann_value(const TypedProblem& problem, int kind, double n, double& value, Words& why)
{
    quadrature::NonFinitePoint<double> first;
    InDouble f{&problem};
    auto watched = quadrature::watch_finite(f, first);
    value = quadrature::riemann_sum(static_cast<quadrature::RiemannSum>(kind - 1), watched, problem.lower,
                                    problem.upper, n);
    if (first.found) {
        riemann_not_finite(kind, first, why);
        return false;
    }
    if (!std::isfinite(value)) {
        riemann_overflows(kind, n, why);
        return false;
    }
    return true;
}

const std::array<RuleSplit, 3>& split_errors(TypedProblem& problem)
{
    if (problem.split_known) {
        return problem.split;
    }
    std::array<RuleSplit, 3>& split = problem.split;
    const quadrature::Ball& integral = reference(problem).value;
    const quadrature::BallScope scope(SPLIT_PRECISION, false);
    const Ball length = problem.typed_upper - problem.typed_lower;
    const In<Ball> f = in_balls(problem);
    In<quadrature::LimitSeries> f_limit = in_limits(problem);
    for (std::int64_t i = 0; i <= FINEST_N; ++i) {
        const Ball x = problem.typed_lower + Ball(i) * length / Ball(FINEST_N);
        Ball& value = problem.finest_nodes[static_cast<std::size_t>(i)];
        value = f(x);
        if (!isfinite(value)) {
            value = quadrature::limit_at(f_limit, x, i == 0 ? 1 : i == FINEST_N ? -1 : 0);  // as the rules take f there
        }
    }
    for (int rule = 1; rule <= 3; ++rule) {
        RuleSplit& parts = split[static_cast<std::size_t>(rule - 1)];
        parts = RuleSplit{};
        console::for_each_sweep_n([&](double n) {
            double value = 0.0;
            if (parts.failed || !rule_value(problem, rule, n, value, parts.why)) {
                parts.failed = true;
                return;
            }
            const auto count = static_cast<std::int64_t>(n);
            const std::int64_t stride = FINEST_N / count;
            auto node = [&problem, stride](std::int64_t i) -> const Ball& {
                return problem.finest_nodes[static_cast<std::size_t>(i * stride)];
            };
            const Ball exact =
                quadrature::exact_rule(static_cast<quadrature::Rule>(rule), node, length / Ball(count), count);
            // A ball not finite holds 0 too, and would read as a rule exact
            // for f: where a node's f is not proven, nothing is taken apart.
            if (!isfinite(exact)) {
                // The first node the rule takes that is not finite: the
                // mid-point rule's are the odd ones, up to n - 1.
                const std::int64_t step = rule == 1 ? 2 : 1;
                const std::int64_t last = rule == 1 ? count - 1 : count;
                std::int64_t i = step - 1;
                while (i < last && isfinite(node(i))) {
                    i += step;
                }
                split_not_proven(rule, problem.lower + (problem.upper - problem.lower) * static_cast<double>(i) / n,
                                 parts.why);
                parts.failed = true;
                return;
            }
            const auto row = static_cast<std::size_t>(parts.rows++);
            // A part whose ball holds 0 is 0 as far as can be proven: a rule
            // exact for f (Simpson's for x^3) has no truncation error to show.
            parts.truncation[row] = quadrature::nearest_unless_zero(exact - integral);
            parts.rounding[row] = quadrature::nearest_unless_zero(Ball(value) - exact);
        });
    }
    problem.split_known = true;
    return split;
}

namespace {

// The error term of the explorer's rule at n (reference/error_bounds.hpp).
quadrature::ErrorTerm page_error_term(int rule, double n)
{
    const auto count = static_cast<std::int64_t>(n);
    switch (rule) {
    case PROGRAM_MIDPOINT_RULE:
    case TRAPEZOID_RULE:
    case SIMPSON_RULE:
        return quadrature::composite_error_term(static_cast<quadrature::Rule>(rule), count);
    case MIDPOINT_RULE:
        return quadrature::panel_midpoint_error_term(count);
    case THREE_EIGHTHS_RULE:
        return quadrature::newton_cotes_error_term(3, count);
    case BOOLE_RULE:
        return quadrature::newton_cotes_error_term(4, count);
    case MIXED_SIMPSON_RULE:
        return quadrature::mixed_simpson_error_term(count, quadrature::three_eighths_segments(n));
    default:
        break;
    }
    return quadrature::gauss_legendre_error_term(gauss_points(rule), count);
}

}  // namespace

RuleBound error_bound(TypedProblem& problem, int rule, double n)
{
    const quadrature::ErrorTerm term = page_error_term(rule, n);
    RuleBound result;
    result.term = term;
    result.end_derivatives[0] = quadrature::derivative_at(in_series(problem), problem.typed_lower, term.order - 1);
    result.end_derivatives[1] = quadrature::derivative_at(in_series(problem), problem.typed_upper, term.order - 1);
    result.derivative = &derivative_bound(problem, term.order);
    result.bound = quadrature::error_term_bound(term, *result.derivative, problem.typed_lower, problem.typed_upper);
    const quadrature::DerivativeBound& derivative = *result.derivative;
    if (!std::isfinite(result.bound)) {
        no_finite_bound_words(derivative, result.why);
    }
    const quadrature::Ball difference = result.end_derivatives[1] - result.end_derivatives[0];
    const double reach = std::fabs(problem.upper - problem.lower) * derivative.bound;
    result.ends_equal = derivative.bound <= 0.0 || (std::isfinite(reach) && quadrature::isfinite(difference) &&
                                                    arb_contains_zero(difference.real()) &&
                                                    mag_get_d(arb_radref(difference.real())) < std::ldexp(reach, -50));
    if (!std::isfinite(derivative.bound) && !derivative.beyond_double) {
        const quadrature::DerivativeBound near =
            quadrature::derivative_bound(in_series(problem), quadrature::Ball(derivative.unbounded_from),
                                         quadrature::Ball(derivative.unbounded_to), 0);
        result.f_near =
            std::isfinite(near.bound) ? NearPoint::bounded
            : std::isinf(f_at(problem, derivative.unbounded_from)) || std::isinf(f_at(problem, derivative.unbounded_to))
                ? NearPoint::infinite
                : NearPoint::unknown;
        result.inside = derivative.unbounded_from > std::fmin(problem.lower, problem.upper) &&
                        derivative.unbounded_to < std::fmax(problem.lower, problem.upper);
    }
    return result;
}

quadrature::MonotonePanels monotone(const TypedProblem& problem, double n)
{
    // Over the interval as typed, which the integral takes, and as the sums
    // take it, in doubles.
    double from = 0.0;
    double to = 0.0;
    quadrature::cover_in_doubles(problem.typed_lower, problem.typed_upper, from, to);
    return quadrature::monotone_panels(in_series(problem), std::fmin(from, problem.lower), std::fmax(to, problem.upper),
                                       problem.lower, problem.upper, static_cast<std::int64_t>(n));
}

const quadrature::GaussLegendreNodes* gauss_rule(TypedProblem& problem, int points)
{
    if (points < quadrature::GAUSS_LEGENDRE_FEWEST_POINTS || points > quadrature::GAUSS_LEGENDRE_MOST_POINTS) {
        return nullptr;
    }
    quadrature::GaussLegendreNodes& rule = problem.gauss_rules[static_cast<std::size_t>(points)];
    if (rule.points == 0 && !quadrature::gauss_legendre_nodes(points, rule)) {
        return nullptr;
    }
    return &rule;
}

bool gauss_legendre_offered(int points, double panels)
{
    return points >= quadrature::GAUSS_LEGENDRE_FEWEST_POINTS && points <= quadrature::GAUSS_LEGENDRE_MOST_POINTS &&
           panels >= 1.0 && panels <= EXPLORER_MAX_N && !(std::trunc(panels) < panels);
}

bool gauss_legendre_value(const TypedProblem& problem, const quadrature::GaussLegendreNodes& rule, std::int64_t panels,
                          double& value, Words& why)
{
    quadrature::NonFinitePoint<double> first;
    InDouble f{&problem};
    auto watched = quadrature::watch_finite(f, first);
    value = quadrature::gauss_legendre_rule(watched, rule, problem.lower, problem.upper, panels);
    if (first.found) {
        describe_non_finite(first, page_rule_name(GAUSS_LEGENDRE_RULES + rule.points), why.text, sizeof why.text);
        return false;
    }
    if (!std::isfinite(value)) {
        gauss_legendre_overflows(why);
        return false;
    }
    return true;
}

}  // namespace web
