// What the page's two modules hand back: texts in one buffer of the module's,
// valid until the next call. Both modules answer in the same forms.
#pragma once

#include "console/reports.hpp"

#include <cstddef>

namespace web {

// The longest result file, a sweep's, is under 700 bytes; a typed f's
// Romberg file with its row limit about 5 KB; a rule trace (rule_trace.hpp)
// about 12 KB.
inline constexpr std::size_t ENTRY_TEXT_SIZE = 32768;
extern char entry_text[ENTRY_TEXT_SIZE];

// The largest n the explorer offers: the sweeps' last.
inline constexpr double EXPLORER_MAX_N = console::SWEEP_LIMIT / 2.0;

// Whether rule 1 to 3 and n are a rule and an n a sweep could use: an even
// whole number from 2 to EXPLORER_MAX_N.
bool sample_usable(int rule, double n);

// Whether kind 1 to 4 (left, right, lower, upper sum) and n are a sum and
// an n the explorer asks for: any whole n from 1 to EXPLORER_MAX_N, for
// the sum at n/2 beside the sum at n, whose errors give its order.
bool riemann_usable(int kind, double n);

// Reads the whole of a result file into entry_text; false, with entry_text
// empty, when it cannot be read or does not fit.
bool read_result_file(const char* name);

// "VALUE ERROR DOUBLE" into entry_text: the value and its error against the
// reference as the result files print them (%.8f), then the value's whole
// double (%.17g, which reads back exactly).
const char* sample_text(double value, double reference);

}  // namespace web
