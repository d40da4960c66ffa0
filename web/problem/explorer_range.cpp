#include "web/problem/explorer_range.hpp"

#include "quadrature/riemann_sums.hpp"

#include <cmath>

namespace web {

int gauss_points(int rule)
{
    const int points = rule - GAUSS_LEGENDRE_RULES;
    return points >= quadrature::GAUSS_LEGENDRE_FEWEST_POINTS && points <= quadrature::GAUSS_LEGENDRE_MOST_POINTS
               ? points
               : 0;
}

namespace {

// How many sub-intervals each of the rule's panels spans, and the fewest
// n it takes; 0 for no rule.
struct Panels {
    int width;
    double fewest;
};

Panels panels_of(int rule)
{
    switch (rule) {
    case PROGRAM_MIDPOINT_RULE:
    case SIMPSON_RULE:
        return {2, 2.0};
    case TRAPEZOID_RULE:
    case MIDPOINT_RULE:
        return {1, 1.0};
    case THREE_EIGHTHS_RULE:
        return {3, 3.0};
    case BOOLE_RULE:
        return {4, 4.0};
    case MIXED_SIMPSON_RULE:
        return {1, 2.0};
    default:
        break;
    }
    return {gauss_points(rule) > 0 ? 1 : 0, 1.0};
}

}  // namespace

bool sample_usable(int rule, double n)
{
    const Panels panels = panels_of(rule);
    return panels.width > 0 && n >= panels.fewest && n <= EXPLORER_MAX_N &&
           quadrature::newton_cotes_allows(panels.width, 0.0, 1.0, n);
}

const char* page_rule_name(int rule)
{
    switch (rule) {
    case MIDPOINT_RULE:
        return "the mid-point rule with n panels";
    case THREE_EIGHTHS_RULE:
        return "Simpson's 3/8 rule";
    case BOOLE_RULE:
        return "Boole's rule";
    case MIXED_SIMPSON_RULE:
        return "the scheme of Simpson's 1/3 and 3/8 rules";
    default:
        break;
    }
    return "the Gauss-Legendre rule";
}

bool riemann_usable(int kind, double n)
{
    return kind >= 1 && kind <= 4 && n <= EXPLORER_MAX_N && quadrature::riemann_arguments_valid(0.0, 1.0, n);
}

}  // namespace web
