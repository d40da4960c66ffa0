// The nodes a composite rule takes, in the order it takes them: for the
// page's node-by-node table, which adds them up with the rule's weights
// exactly as the rule does. Recorded from a real run of the rule, through
// its integrand, so that the table shows the very x and f(x) it used.
#pragma once

#include "web/entry/entry_text.hpp"
#include "web/problem/typed_reports.hpp"

namespace web {

// The largest n whose nodes are listed; its answer fits the module's buffer.
inline constexpr double TRACED_MAX_N = 256.0;

// {"nodes": [[x, f(x)], ...]} for rule 1 to 3 at n over [a, b]; no nodes
// when n is above TRACED_MAX_N; refused when n is not usable.
template <class Integrand> const char* rule_trace(int rule, Integrand& f, double a, double b, double n)
{
    if (!sample_usable(rule, n)) {
        return refused(NOT_OFFERED);
    }
    JsonWriter json = answer();
    begin_object(json);
    key(json, "nodes");
    begin_array(json);
    if (n <= TRACED_MAX_N) {
        auto traced = [&json, &f](double x) {
            const double value = f(x);
            begin_array(json);
            number(json, x);
            number(json, value);
            end_array(json);
            return value;
        };
        web::apply_rule(rule, traced, a, b, n);
    }
    end_array(json);
    end_object(json);
    return finish_json(json);
}

}  // namespace web
