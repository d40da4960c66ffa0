// How many significant digits of a typed f's integral are shown at most,
// proven or estimated: well inside what the arithmetic carries, so that the
// last ones absorb rounding inside f.
#pragma once

namespace quadrature {

inline constexpr int REFERENCE_DIGITS = 40;

}  // namespace quadrature
