// The composite rules in any arithmetic, with every node at a + i h exactly
// rather than stepped: what the rules would give without rounding, to the
// precision of Real. Against the integral this is the truncation error
// alone; the program's double minus this is its rounding error, the drift of
// its stepped x included.
//
// node(i) is f(a + i h) for i = 0 to n, h = (b - a) / n, n even. The rules
// take the same nodes and weights as composite_rules.hpp: mid-point the odd
// nodes as centres of n/2 panels of width 2h, the trapezoid 1, 2, ..., 2, 1
// times h/2, Simpson 1, 4, 2, ..., 4, 1 times h/3. Since the nodes of n are
// among those of every multiple of n, one table of values at the finest n
// serves every n of a sweep.
#pragma once

#include "quadrature/composite_rules.hpp"

#include <cstdint>

namespace quadrature {

template <class Real, class NodeValue> Real exact_midpoint_rule(NodeValue&& node, const Real& h, std::int64_t n)
{
    Real sum = 0;
    for (std::int64_t i = 1; i < n; i += 2) {
        sum += node(i);
    }
    return 2 * h * sum;
}

template <class Real, class NodeValue> Real exact_trapezoidal_rule(NodeValue&& node, const Real& h, std::int64_t n)
{
    Real interior = 0;
    for (std::int64_t i = 1; i < n; ++i) {
        interior += node(i);
    }
    return h / 2 * (node(0) + 2 * interior + node(n));
}

template <class Real, class NodeValue> Real exact_simpson_rule(NodeValue&& node, const Real& h, std::int64_t n)
{
    Real odd = 0;
    Real even = 0;
    for (std::int64_t i = 1; i < n; i += 2) {
        odd += node(i);
    }
    for (std::int64_t i = 2; i < n; i += 2) {
        even += node(i);
    }
    return h / 3 * (node(0) + 4 * odd + 2 * even + node(n));
}

// Any of the three, by name.
template <class Real, class NodeValue> Real exact_rule(Rule rule, NodeValue&& node, const Real& h, std::int64_t n)
{
    switch (rule) {
    case Rule::midpoint:
        return exact_midpoint_rule(node, h, n);
    case Rule::trapezoidal:
        return exact_trapezoidal_rule(node, h, n);
    case Rule::simpson:
        break;
    }
    return exact_simpson_rule(node, h, n);
}

}  // namespace quadrature
