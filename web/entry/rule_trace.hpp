// The nodes a composite rule takes, in the order it takes them: for the
// page's node-by-node table, which adds them up with the rule's weights
// exactly as the rule does. Recorded from a real run of the rule, through
// its integrand, so that the table shows the very x and f(x) it used.
#pragma once

#include "web/entry/entry_text.hpp"
#include "web/problem/explorer_range.hpp"

namespace web {

// The largest n whose nodes are listed, for m-point Gauss-Legendre n m:
// its answer fits the module's buffer.
inline constexpr double TRACED_MAX_N = 256.0;

// {"nodes": [[x, f(x)], ...]} for an explorer's rule at n over [a, b]; no
// nodes when n is above TRACED_MAX_N; refused when the rule or n is not
// usable, or a Gauss-Legendre rule comes without its nodes.
template <class Integrand>
const char* rule_trace(int rule, Integrand& f, double a, double b, double n,
                       const quadrature::GaussLegendreNodes* gauss = nullptr)
{
    if (!sample_usable(rule, n) || (gauss_points(rule) > 0 && gauss == nullptr)) {
        return refused(NOT_OFFERED);
    }
    JsonWriter json = answer();
    begin_object(json);
    key(json, "nodes");
    begin_array(json);
    // A Gauss-Legendre rule takes m values a panel: its n counts m times.
    const int points = gauss_points(rule) > 0 ? gauss_points(rule) : 1;
    if (n * points <= TRACED_MAX_N) {
        auto traced = [&json, &f](double x) {
            const double value = f(x);
            begin_array(json);
            number(json, x);
            number(json, value);
            end_array(json);
            return value;
        };
        web::page_rule(rule, traced, a, b, n, gauss);
    }
    end_array(json);
    end_object(json);
    return finish_json(json);
}

}  // namespace web
