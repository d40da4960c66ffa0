// Adaptive Simpson's run as the page shows it (quadrature/adaptive_simpson.hpp),
// shared by the program's module and the typed f's: its value, its work, why
// it stopped, and the pieces it accepted, so the explorer can draw where f
// needed its points.
#pragma once

#include "console/typed_reports.hpp"
#include "quadrature/adaptive_simpson.hpp"
#include "quadrature/finite_values.hpp"
#include "web/entry/entry_text.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace web {

// The tolerances a student may ask for; below 1e-15 every piece's share of it
// is under the rounding of f's values near 1.
inline constexpr double ADAPTIVE_FINEST_TOLERANCE = 1e-15;
inline constexpr double ADAPTIVE_COARSEST_TOLERANCE = 1.0;

// The most pieces listed, each "L R" in %.17g: their text fits entry_text.
inline constexpr std::int64_t ADAPTIVE_LISTED_PIECES = 512;

// "VALUE EVALUATIONS PIECES STOP" (%.17g), STOP "tolerance", "depth" or
// "evaluations" for the cap that stopped it; then one line "L R" per
// piece accepted, left to right, when there are at most
// ADAPTIVE_LISTED_PIECES. "!MESSAGE" where f is not finite at a point it
// took or a sum overflows; "" for a tolerance outside those offered. most_evaluations caps
// the work (quadrature::ADAPTIVE_SIMPSON_MOST_EVALUATIONS for one run).
template <class Integrand>
const char* adaptive_trace(Integrand& f, double a, double b, double tolerance, std::int64_t most_evaluations)
{
    entry_text[0] = '\0';
    if (!(tolerance >= ADAPTIVE_FINEST_TOLERANCE && tolerance <= ADAPTIVE_COARSEST_TOLERANCE)) {
        return entry_text;
    }
    quadrature::NonFinitePoint<double> first;
    auto watched = quadrature::watch_finite(f, first);
    static char pieces[ENTRY_TEXT_SIZE - 128];
    std::size_t used = 0;
    std::int64_t listed = 0;
    pieces[0] = '\0';
    auto list = [&](double l, double r) {
        if (++listed <= ADAPTIVE_LISTED_PIECES) {
            used += static_cast<std::size_t>(std::snprintf(pieces + used, sizeof pieces - used, "%.17g %.17g\n", l, r));
        }
    };
    const quadrature::AdaptiveSimpsonResult result =
        quadrature::adaptive_simpson(watched, a, b, tolerance, most_evaluations, list);
    if (first.found) {
        entry_text[0] = '!';
        console::describe_non_finite(first, "adaptive Simpson", entry_text + 1, ENTRY_TEXT_SIZE - 1);
        return entry_text;
    }
    if (!std::isfinite(result.value)) {
        std::snprintf(entry_text, ENTRY_TEXT_SIZE, "!Its sums overflow the doubles: f is too large on this interval.");
        return entry_text;
    }
    const char* stop = result.evaluations_capped ? "evaluations" : result.depth_capped ? "depth" : "tolerance";
    std::snprintf(entry_text, ENTRY_TEXT_SIZE, "%.17g %lld %lld %s\n%s", result.value,
                  static_cast<long long>(result.evaluations), static_cast<long long>(result.pieces), stop,
                  result.pieces <= ADAPTIVE_LISTED_PIECES ? pieces : "");
    return entry_text;
}

}  // namespace web
