// The rules and n the explorer offers, for the program's integral and a
// typed f alike.
#pragma once

#include "console/reports.hpp"

namespace web {

// The largest n the explorer offers: the sweeps' last.
inline constexpr double EXPLORER_MAX_N = console::SWEEP_LIMIT / 2.0;

// Whether rule 1 to 3 and n are a rule and an n a sweep could use: an even
// whole number from 2 to EXPLORER_MAX_N.
bool sample_usable(int rule, double n);

// Whether kind 1 to 4 (left, right, lower, upper sum) and n are a sum and
// an n the explorer asks for: any whole n from 1 to EXPLORER_MAX_N, for
// the sum at n/2 beside the sum at n, whose errors give its order.
bool riemann_usable(int kind, double n);

// The answer to a question about a rule, sum or n not offered.
inline constexpr char NOT_OFFERED[] = "The page offers no such rule or n.";

}  // namespace web
