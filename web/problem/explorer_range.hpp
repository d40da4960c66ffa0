// The rules and n the explorer offers, for the program's integral and a
// typed f alike, by the numbers its controls and links give them: the
// program's rules by their methods' numbers, 1 to 3; the Riemann sums 5
// to 8; the page's own rules from 9; and Gauss-Legendre with m points a
// panel as 20 + m.
#pragma once

#include "console/reports.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/gauss_legendre.hpp"
#include "quadrature/newton_cotes.hpp"

namespace web {

// The largest n the explorer offers: the sweeps' last.
inline constexpr double EXPLORER_MAX_N = console::SWEEP_LIMIT / 2.0;

inline constexpr int PROGRAM_MIDPOINT_RULE = 1;
inline constexpr int TRAPEZOID_RULE = 2;
inline constexpr int SIMPSON_RULE = 3;
inline constexpr int MIDPOINT_RULE = 9;  // the textbook's, n panels
inline constexpr int THREE_EIGHTHS_RULE = 10;
inline constexpr int BOOLE_RULE = 11;
inline constexpr int MIXED_SIMPSON_RULE = 12;  // 1/3 on the pairs, 3/8 on the last three
inline constexpr int GAUSS_LEGENDRE_RULES = 20;

// m for a Gauss-Legendre rule, 0 for any other.
int gauss_points(int rule);

// Whether rule and n are a rule of the explorer's and an n it takes: any
// whole n from 1 to EXPLORER_MAX_N that the rule's panels divide, and
// from 2 for the mixed scheme and the program's mid-point rule and Simpson.
bool sample_usable(int rule, double n);

// Whether kind 1 to 4 (left, right, lower, upper sum) and n are a sum and
// an n the explorer asks for: any whole n from 1 to EXPLORER_MAX_N, for
// the sum at n/2 beside the sum at n, whose errors give its order.
bool riemann_usable(int kind, double n);

// A page rule's name in a sentence, "Boole's rule", for what it cannot
// compute; the program's rules are named as its methods are.
const char* page_rule_name(int rule);

// The answer to a question about a rule, sum or n not offered.
inline constexpr char NOT_OFFERED[] = "The page offers no such rule or n.";

// Rule (not a sum) at n over [a, b], for a usable rule and n; a
// Gauss-Legendre rule takes its nodes from gauss, n its panels.
template <class Integrand>
double page_rule(int rule, Integrand&& f, double a, double b, double n, const quadrature::GaussLegendreNodes* gauss)
{
    switch (rule) {
    case PROGRAM_MIDPOINT_RULE:
    case TRAPEZOID_RULE:
    case SIMPSON_RULE:
        return quadrature::composite_rule(static_cast<quadrature::Rule>(rule), f, a, b, n);
    case MIDPOINT_RULE:
        return quadrature::panel_midpoint_rule(f, a, b, n);
    case THREE_EIGHTHS_RULE:
        return quadrature::newton_cotes_rule(f, 3, a, b, n);
    case BOOLE_RULE:
        return quadrature::newton_cotes_rule(f, 4, a, b, n);
    case MIXED_SIMPSON_RULE:
        return quadrature::mixed_simpson_rule(f, a, b, n);
    default:
        break;
    }
    return quadrature::gauss_legendre_rule(f, *gauss, a, b, static_cast<std::int64_t>(n));
}

}  // namespace web
