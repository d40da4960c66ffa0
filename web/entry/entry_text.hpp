// What the page's two modules hand back: texts in one buffer of the module's,
// valid until the next call. Both modules answer in the same forms.
#pragma once

#include "console/reports.hpp"
#include "web/problem/explorer_range.hpp"

#include <cstddef>

namespace web {

// The longest result file, a sweep's, is under 700 bytes; a typed f's
// Romberg file with its row limit about 5 KB; a rule trace (rule_trace.hpp)
// about 12 KB.
inline constexpr std::size_t ENTRY_TEXT_SIZE = 32768;
extern char entry_text[ENTRY_TEXT_SIZE];

// Reads the whole of a result file into entry_text; false, with entry_text
// empty, when it cannot be read or does not fit.
bool read_result_file(const char* name);

// "VALUE ERROR DOUBLE" into entry_text: the value and its error against the
// reference as the result files print them (%.8f), then the value's whole
// double (%.17g, which reads back exactly).
const char* sample_text(double value, double reference);

}  // namespace web
