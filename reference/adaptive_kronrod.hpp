// Globally adaptive Gauss-Kronrod quadrature with a fixed number of panels,
// for the reference integral where tanh-sinh converges slowly: at an
// interior kink of f, such as |x - 1/3|, tanh-sinh's points do not crowd,
// while halving the panel of largest error closes in on the kink.
//
// Each panel is integrated by Boost.Math's 15-point Kronrod rule, with the
// difference from its embedded 7-point Gauss rule as the error estimate.
// The panel whose estimate is largest is halved until the estimates sum
// below the tolerance times the sum of the panels' sizes (so that an
// integral of 0 ends as soon as any other does) or most_panels panels are in
// use, at most KRONROD_PANELS, which bounds the work at 15 evaluations of f
// per panel.
#pragma once

#include <boost/math/quadrature/gauss_kronrod.hpp>

#include <cstddef>
#include <vector>

namespace quadrature {

inline constexpr std::size_t KRONROD_PANELS = 512;

template <class Real> struct KronrodResult {
    Real value;
    Real error_estimate;
};

template <class Real, class Integrand>
KronrodResult<Real> adaptive_kronrod(Integrand& f, const Real& a, const Real& b, const Real& tolerance,
                                     std::size_t most_panels = KRONROD_PANELS)
{
    using Kronrod = boost::math::quadrature::gauss_kronrod<Real, 15>;
    struct Panel {
        Real a;
        Real b;
        Real value;
        Real error;
    };
    auto panel = [&f](const Real& left, const Real& right) {
        Panel made{left, right, 0, 0};
        made.value = Kronrod::integrate(f, left, right, 0, 0, &made.error);  // depth 0: this panel alone
        return made;
    };
    std::vector<Panel> panels;
    most_panels = most_panels < 1 ? 1 : most_panels > KRONROD_PANELS ? KRONROD_PANELS : most_panels;
    panels.reserve(most_panels);
    panels.push_back(panel(a, b));
    for (;;) {
        using std::fabs;
        Real value = 0;
        Real size = 0;
        Real error = 0;
        std::size_t worst = 0;
        for (std::size_t i = 0; i < panels.size(); ++i) {
            value += panels[i].value;
            size += fabs(panels[i].value);
            error += panels[i].error;
            if (panels[worst].error < panels[i].error) {
                worst = i;
            }
        }
        if (error <= tolerance * size || panels.size() == most_panels) {
            return {value, error};
        }
        const Real left = panels[worst].a;
        const Real right = panels[worst].b;
        const Real middle = (left + right) / 2;
        panels[worst] = panel(left, middle);
        panels.push_back(panel(middle, right));
    }
}

}  // namespace quadrature
