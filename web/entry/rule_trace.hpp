// The nodes a composite rule takes, in the order it takes them: for the
// page's node-by-node table, which adds them up with the rule's weights
// exactly as the rule does. Recorded from a real run of the rule, through
// its integrand, so that the table shows the very x and f(x) it used.
#pragma once

#include "console/typed_reports.hpp"
#include "web/entry/entry_text.hpp"

#include <cstdio>

namespace web {

// The largest n whose nodes are listed; its text fits entry_text.
inline constexpr double TRACED_MAX_N = 256.0;

// "X F" per line, %.17g, for rule 1 to 3 at n over [a, b]; the empty text
// when n is above TRACED_MAX_N or not usable.
template <class Integrand> const char* rule_trace(int rule, Integrand& f, double a, double b, double n)
{
    entry_text[0] = '\0';
    if (!sample_usable(rule, n) || n > TRACED_MAX_N) {
        return entry_text;
    }
    std::size_t used = 0;
    auto traced = [&](double x) {
        const double value = f(x);
        const int written = std::snprintf(entry_text + used, ENTRY_TEXT_SIZE - used, "%.17g %.17g\n", x, value);
        if (written > 0 && static_cast<std::size_t>(written) < ENTRY_TEXT_SIZE - used) {
            used += static_cast<std::size_t>(written);
        }
        return value;
    };
    console::apply_rule(rule, traced, a, b, n);
    return entry_text;
}

}  // namespace web
