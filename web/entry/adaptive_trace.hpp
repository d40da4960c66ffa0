// Adaptive Simpson's run as the page shows it (quadrature/adaptive_simpson.hpp),
// shared by the program's module and the typed f's: its value, its work, why
// it stopped, and the pieces it accepted, so the explorer can draw where f
// needed its points.
#pragma once

#include "quadrature/adaptive_simpson.hpp"
#include "quadrature/finite_values.hpp"
#include "web/entry/entry_text.hpp"
#include "web/problem/typed_reports.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace web {

// The tolerances a student may ask for; below 1e-15 every piece's share of it
// is under the rounding of f's values near 1.
inline constexpr double ADAPTIVE_FINEST_TOLERANCE = 1e-15;
inline constexpr double ADAPTIVE_COARSEST_TOLERANCE = 1.0;

// The most pieces listed: their answer fits the module's buffer.
inline constexpr std::int64_t ADAPTIVE_LISTED_PIECES = 512;

// {"value", "evaluations", "pieces", "stop", "listed"}: stop "tolerance",
// "depth" or "evaluations" for the cap that stopped it, and listed the
// pieces accepted, [l, r] left to right, when there are at most
// ADAPTIVE_LISTED_PIECES, else none. Refused where f is not finite at a
// point it took or a sum overflows, or for a tolerance outside those
// offered. most_evaluations caps the work
// (quadrature::ADAPTIVE_SIMPSON_MOST_EVALUATIONS for one run).
template <class Integrand>
const char* adaptive_trace(Integrand& f, double a, double b, double tolerance, std::int64_t most_evaluations)
{
    if (!(tolerance >= ADAPTIVE_FINEST_TOLERANCE && tolerance <= ADAPTIVE_COARSEST_TOLERANCE)) {
        return refused(NOT_OFFERED);
    }
    quadrature::NonFinitePoint<double> first;
    auto watched = quadrature::watch_finite(f, first);
    static std::array<std::array<double, 2>, ADAPTIVE_LISTED_PIECES> pieces;
    std::int64_t listed = 0;
    auto list = [&listed](double l, double r) {
        if (listed < ADAPTIVE_LISTED_PIECES) {
            pieces[static_cast<std::size_t>(listed)] = {l, r};
        }
        ++listed;
    };
    const quadrature::AdaptiveSimpsonResult result =
        quadrature::adaptive_simpson(watched, a, b, tolerance, most_evaluations, list);
    if (first.found) {
        char why[512];
        web::describe_non_finite(first, "adaptive Simpson", why, sizeof why);
        return refused(why);
    }
    if (!std::isfinite(result.value)) {
        return refused("Its sums overflow the doubles: f is too large on this interval.");
    }
    JsonWriter json = answer();
    begin_object(json);
    number_member(json, "value", result.value);
    integer_member(json, "evaluations", result.evaluations);
    integer_member(json, "pieces", result.pieces);
    string_member(json, "stop",
                  result.evaluations_capped ? "evaluations"
                  : result.depth_capped     ? "depth"
                                            : "tolerance");
    key(json, "listed");
    begin_array(json);
    for (std::int64_t i = 0; result.pieces <= ADAPTIVE_LISTED_PIECES && i < listed; ++i) {
        const std::array<double, 2>& piece = pieces[static_cast<std::size_t>(i)];
        begin_array(json);
        number(json, piece[0]);
        number(json, piece[1]);
        end_array(json);
    }
    end_array(json);
    end_object(json);
    return finish_json(json);
}

}  // namespace web
