// The m-point Gauss-Legendre nodes and weights on [-1, 1], m from 1 to 5,
// each the double nearest the true value: Arb encloses the roots of the
// Legendre polynomial P_m and their weights in balls, and a ball rounds to
// one double only once both its ends round to it (rounding to nearest is
// monotone, so every number between them does too). Until then the
// precision is doubled.
#pragma once

#include "quadrature/gauss_legendre.hpp"

#include <arb.h>
#include <arb_hypgeom.h>

#include <cstddef>
#include <functional>

namespace quadrature {

namespace gauss_legendre_detail {

// The double nearest every number in x, if there is one.
inline bool decided_nearest(const arb_t x, double& nearest)
{
    arf_t end;
    arf_init(end);
    arb_get_lbound_arf(end, x, ARF_PREC_EXACT);
    const double low = arf_get_d(end, ARF_RND_NEAR);
    arb_get_ubound_arf(end, x, ARF_PREC_EXACT);
    const double high = arf_get_d(end, ARF_RND_NEAR);
    arf_clear(end);
    nearest = low;
    return arb_is_finite(x) && std::equal_to<double>()(low, high);
}

}  // namespace gauss_legendre_detail

// Enough for any node and weight: 64 bits decide almost all, and a value
// within 2^-1000 of a tie between two doubles is not to be expected.
inline constexpr slong GAUSS_LEGENDRE_MOST_BITS = 4096;

// False, with rule untouched, for m outside 1 to 5 or a value that even
// GAUSS_LEGENDRE_MOST_BITS cannot decide.
inline bool gauss_legendre_nodes(int points, GaussLegendreNodes& rule)
{
    if (points < GAUSS_LEGENDRE_FEWEST_POINTS || points > GAUSS_LEGENDRE_MOST_POINTS) {
        return false;
    }
    GaussLegendreNodes found;
    found.points = points;
    arb_t root;
    arb_t weight;
    arb_init(root);
    arb_init(weight);
    bool decided = true;
    const auto m = static_cast<ulong>(points);
    for (ulong k = 0; k < m && decided; ++k) {
        decided = false;
        for (slong bits = 64; bits <= GAUSS_LEGENDRE_MOST_BITS && !decided; bits *= 2) {
            arb_hypgeom_legendre_p_ui_root(root, weight, m, k, bits);
            // Arb counts the roots from the largest down; the rule's nodes ascend.
            const std::size_t slot = m - 1 - k;
            decided = gauss_legendre_detail::decided_nearest(root, found.nodes[slot]) &&
                      gauss_legendre_detail::decided_nearest(weight, found.weights[slot]);
        }
    }
    arb_clear(root);
    arb_clear(weight);
    if (decided) {
        rule = found;
    }
    return decided;
}

}  // namespace quadrature
