// A function the student typed, f over [a, b] as typed, and all that has
// been computed for it: the browser edition's typed problem as one value,
// built and tested natively, which the typed module's entry only wraps.
//
// set_problem() reads f, a and b; every other call asks the problem one
// thing, computing on first use what it needs (the reference integral, the
// bounds of f's derivatives, Romberg's table) and keeping it in the value
// until the next problem. Where something cannot be computed, the answer
// says why in words (typed_words.hpp).
#pragma once

#include "expression/multiprecision.hpp"
#include "expression/program.hpp"
#include "expression/syntax.hpp"
#include "numbers/ball.hpp"
#include "numbers/limit_series.hpp"
#include "numbers/series.hpp"
#include "quadrature/gauss_legendre.hpp"
#include "quadrature/romberg.hpp"
#include "reference/error_bounds.hpp"
#include "reference/monotone_pieces.hpp"
#include "reference/reference_integral.hpp"
#include "web/problem/explorer_range.hpp"
#include "web/problem/typed_reports.hpp"
#include "web/problem/typed_words.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace web {

// The sweeps' finest n, whose nodes include those of every other n of a
// sweep: the split takes f at them once.
inline constexpr auto FINEST_N = static_cast<std::int64_t>(EXPLORER_MAX_N);

// One rule's sweep errors taken apart (split_errors below).
struct RuleSplit {
    int rows = 0;  // the sweep's rows split; fewer where the rule failed
    std::array<double, console::SWEEP_ROWS> truncation{};
    std::array<double, console::SWEEP_ROWS> rounding{};
    // Row `rows` has no split: its double cannot be computed, or f at a
    // node it takes is not proven; why says which.
    bool failed = false;
    Words why;
};

// A point where f in doubles is 0/0, as sin(x)/x at 0, and the limit the
// rules take there instead: NaN where f has none. At an end where no
// Taylor series cancels, as for f after the change of variable of an
// infinite interval at t = 1, the limit is estimated (from_inside) from f
// at distances inside from that end.
struct TakenLimit {
    double x = 0.0;
    double value = 0.0;
    bool from_inside = false;
};

// The points of 0/0 kept for a problem; past them a NaN is left as it is,
// for f undefined on a whole stretch, as sqrt(x) below 0, is no removable
// point.
inline constexpr std::size_t MOST_TAKEN_LIMITS = 8;

struct TypedProblem {
    // f, with its constants in 50 digits, in balls, in series and in series
    // that take limits, and its
    // tree as written, for showing it.
    expression::Program function;
    expression::Syntax syntax;
    expression::Literals<quadrature::Real50> literals50;
    expression::Literals<quadrature::Ball> literal_balls;
    expression::Literals<quadrature::Series> literal_series;
    expression::Literals<quadrature::LimitSeries> literal_limits;
    // The ends as typed, and the nearest doubles, which the rules take.
    quadrature::Ball typed_lower;
    quadrature::Ball typed_upper;
    double lower = 0.0;
    double upper = 1.0;

    // Computed for this problem on first use.
    bool reference_known = false;
    quadrature::ReferenceIntegral reference;
    // max|f''|, max|f''''|, ... max|f^(10)|, for the bounds of the rules up
    // to 5-point Gauss-Legendre.
    std::array<bool, quadrature::GAUSS_LEGENDRE_MOST_POINTS> derivative_known{};
    std::array<quadrature::DerivativeBound, quadrature::GAUSS_LEGENDRE_MOST_POINTS> derivative_bounds;
    quadrature::RombergRows romberg_stop{0, false};
    quadrature::RombergTable romberg_table{};
    bool split_known = false;
    std::array<RuleSplit, 3> split;  // rules 1 to 3
    // Where f has been met as 0/0 in doubles: kept as f is taken, for a
    // rule's value is not changed by asking, so as the value of a const
    // problem.
    mutable std::array<TakenLimit, MOST_TAKEN_LIMITS> limits{};
    mutable std::size_t limit_count = 0;

    // Kept across problems: Gauss-Legendre's nodes and weights, computed on
    // first use, and the split's table of f at the finest nodes.
    std::array<quadrature::GaussLegendreNodes, quadrature::GAUSS_LEGENDRE_MOST_POINTS + 1> gauss_rules{};
    std::array<quadrature::Ball, FINEST_N + 1> finest_nodes;
    // One term of f's sum at a time, for its integral alone
    // (reference()), with its constants in each arithmetic.
    expression::Program term;
    expression::Literals<quadrature::Real50> term50;
    expression::Literals<quadrature::Ball> term_balls;
    expression::Literals<quadrature::LimitSeries> term_limits;
    std::array<quadrature::ReferenceIntegral, expression::MOST_TERMS> term_integrals;
    // set_problem()'s reading, kept here rather than on a Worker's small stack.
    expression::Program candidate;
    expression::Syntax candidate_syntax;
    expression::Program end;
    expression::Literals<quadrature::Ball> end_balls;
};

// Which field a refusal is about: f, a (from) or b (to).
enum class Field { none, f, a, b };

// The same integral over an interval the rules take, where an end was
// infinite or the ends were reversed: f after a change of variable, and
// its ends, as a student would type them.
struct Instead {
    bool given = false;
    std::array<char, expression::MAX_TEXT_LENGTH + 1> f{};
    std::array<char, expression::MAX_TEXT_LENGTH + 1> a{};
    std::array<char, expression::MAX_TEXT_LENGTH + 1> b{};
};

struct Refusal {
    Field field = Field::none;  // none: f, a and b are the problem now
    Words why;
    Instead instead;  // for an infinite end or reversed ends
};

// Reads f and the ends a and b, each as its bytes of UTF-8, and makes them
// the problem; where one is refused, the problem stays as it was.
Refusal set_problem(TypedProblem& problem, std::string_view f, std::string_view a, std::string_view b);

// f(x) in double: NaN or an infinity where f is not finite, but where f
// is 0/0 at x and has a limit there, as sin(x)/x at 0, that limit rounded
// to double, computed in balls (numbers/limit_series.hpp); and where f is
// NaN at an end with no such limit, the double that f in balls at the
// distances LIMIT_DISTANCES inside from it all round to, if they do.
double f_at(const TypedProblem& problem, double x);

// Where f has been taken as its limit, a sentence that says so, for the
// page to show beside a rule's value; false where it has not.
bool limits_taken(const TypedProblem& problem, Words& words);

// Whether both ends are doubles exactly as typed.
bool ends_exact(const TypedProblem& problem);

// The integral over the interval as typed, proven or estimated, computed
// on first use; where f is a sum whose integral cannot be had whole, as
// narrow peaks in different places, the sum of its terms' integrals. reference_settled(): whether it has digits, or a
// settled 0, that errors can be measured against; where not, no_reference() says why.
const quadrature::ReferenceIntegral& reference(TypedProblem& problem);
bool reference_settled(TypedProblem& problem);
void no_reference(TypedProblem& problem, Words& why);

// Method 1 to METHOD_COUNT's result file, its errors against the
// reference's double, written under its name (console::METHOD_FILES);
// where no reference is settled, its values alone, each error not computed.
MethodOutcome write_method_file(TypedProblem& problem, int method);

// The explorer's rule at n over the problem, in double (page_rule, with
// gauss for a Gauss-Legendre rule): false, with why, where f is not finite
// at a node the rule needs or its sum overflows.
bool rule_value(const TypedProblem& problem, int rule, double n, double& value, Words& why,
                const quadrature::GaussLegendreNodes* gauss = nullptr);

// Riemann sum 1 to 4 (left, right, lower, upper) at n: as rule_value.
bool riemann_value(const TypedProblem& problem, int kind, double n, double& value, Words& why);

// f near a point where no bound of a derivative is proven: proven bounded
// there, infinite at the point in doubles (1/sqrt(x) at 0), or neither
// (x*log(x) at 0, whose formula cannot be evaluated there).
enum class NearPoint { bounded, infinite, unknown };

// The explorer's rule's proven bound of its truncation error at n over the
// interval as typed, with the bound of max|f^(p)| it takes.
// Where the bound is not finite, why says so.
struct RuleBound {
    double bound = 0.0;
    quadrature::ErrorTerm term{};
    // f^(p-1) at the ends as typed, p the term's order: where they are
    // equal, the rule's leading error term vanishes and it converges faster.
    // Equal: their difference holds 0 and is known to within 2^-50 of what
    // it could be, (b - a) max|f^(p)|, so that f's size and units do not
    // matter; or f^(p) is 0, and f^(p-1) constant. Never where no finite
    // max|f^(p)| is proven.
    quadrature::Ball end_derivatives[2];
    bool ends_equal = false;
    // Where no finite bound of f^(p) is proven near a point: what is known
    // of f itself there, and whether the point is inside (a, b).
    NearPoint f_near = NearPoint::unknown;
    bool inside = false;
    const quadrature::DerivativeBound* derivative = nullptr;
    Words why;
};
RuleBound error_bound(TypedProblem& problem, int rule, double n);

// Each sweep value's error taken apart, in balls: the truncation error,
// the rule at exact nodes over the interval as typed minus the integral;
// the rounding error, the program's double minus that rule, so that the
// ends' rounding to doubles is rounding too. Needs a settled reference.
// Computed on first use.
const std::array<RuleSplit, 3>& split_errors(TypedProblem& problem);

// Where f is proven monotone, for the Riemann sums at n.
quadrature::MonotonePanels monotone(const TypedProblem& problem, double n);

// Gauss-Legendre's nodes and weights for 1 to 5 points; nullptr for others.
const quadrature::GaussLegendreNodes* gauss_rule(TypedProblem& problem, int points);

// Whether points and panels are a Gauss-Legendre rule the page offers: 1
// to 5 points per panel, and a whole number of panels from 1 to
// EXPLORER_MAX_N.
bool gauss_legendre_offered(int points, double panels);

// The composite Gauss-Legendre rule over the problem: as rule_value.
bool gauss_legendre_value(const TypedProblem& problem, const quadrature::GaussLegendreNodes& rule, std::int64_t panels,
                          double& value, Words& why);

}  // namespace web
