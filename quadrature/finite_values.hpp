// Watching an integrand for values that are not finite.
//
// A typed f can be infinite or undefined where a rule needs it (1/x at 0,
// sqrt(x) below 0, log(0)), and a sum of finite values can overflow. The
// rules need no change for this: watch_finite() wraps f, passes every value
// through unchanged, and keeps the first point whose value is not finite, so
// that the caller can say which x and what f gave there instead of printing
// the NaN or infinity that the rule then returns.
#pragma once

#include <cmath>

namespace quadrature {

template <class Real> struct NonFinitePoint {
    bool found = false;
    Real x{};
    Real value{};
};

// The watch keeps a reference to first: it must outlive every call.
template <class Integrand, class Real = double> auto watch_finite(Integrand& f, NonFinitePoint<Real>& first)
{
    return [&f, &first](const Real& x) -> Real {
        Real value = f(x);
        using std::isfinite;
        if (!isfinite(value) && !first.found) {
            first = {true, x, value};
        }
        return value;
    };
}

}  // namespace quadrature
