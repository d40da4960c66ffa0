// Exact values of the quadrature rules on this problem, derived by hand.
//
// For f(x) = 0.2 + 25x - 200x^2 + 675x^3 - 900x^4 + 400x^5 on [0, 0.8]:
//   integral                 I = 3076/1875
//   f'(0.8)   - f'(0)   = -23 - 25     = -48
//   f'''(0.8) - f'''(0) = 2130 - 4050  = -1920
//   f^(5) is the constant 48000, so every higher correction vanishes.
// The Euler-Maclaurin series therefore ends, and for a panel width h:
//   trapezoid  T(h) = I - h^2/12 * 48 + h^4/720 * 1920 = I - 4h^2 + (8/3)h^4
//   mid-point  M(H) = I + H^2/24 * 48 - 7H^4/5760 * 1920 = I + 2H^2 - (7/3)H^4
//   Simpson    S(h) = (4T(h) - T(2h)) / 3             = I - (32/3)h^4
// With n sub-intervals the trapezoid and Simpson rules use h = 0.8/n; the
// mid-point rule pairs them into n/2 panels of width H = 1.6/n.
#pragma once

namespace closed_forms {

inline constexpr double EXACT_INTEGRAL = 3076.0 / 1875.0;

inline double trapezoid(double n)
{
    const double h = 0.8 / n;
    return EXACT_INTEGRAL - 4.0 * h * h + (8.0 / 3.0) * h * h * h * h;
}

inline double midpoint(double n)
{
    const double panel = 1.6 / n;
    return EXACT_INTEGRAL + 2.0 * panel * panel - (7.0 / 3.0) * panel * panel * panel * panel;
}

inline double simpson(double n)
{
    const double h = 0.8 / n;
    return EXACT_INTEGRAL - (32.0 / 3.0) * h * h * h * h;
}

}  // namespace closed_forms
