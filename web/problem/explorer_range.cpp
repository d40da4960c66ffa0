#include "web/problem/explorer_range.hpp"

#include "quadrature/composite_rules.hpp"
#include "quadrature/riemann_sums.hpp"

namespace web {

bool sample_usable(int rule, double n)
{
    return rule >= 1 && rule <= 3 && n <= EXPLORER_MAX_N && quadrature::rule_arguments_valid(0.0, 1.0, n);
}

bool riemann_usable(int kind, double n)
{
    return kind >= 1 && kind <= 4 && n <= EXPLORER_MAX_N && quadrature::riemann_arguments_valid(0.0, 1.0, n);
}

}  // namespace web
