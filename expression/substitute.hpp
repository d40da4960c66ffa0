// A change of variable written into f's text: each x replaced by a text in
// parentheses, so that the page can hand a student the integrand that
// x = g(t) gives, as the student would type it.
#pragma once

#include <cstddef>
#include <string_view>

namespace expression {

// f with every x replaced by (replacement), into out as a zero-terminated
// text; the rest of f, white space included, as typed. False where f is
// longer than a text the reader takes, or the result does not fit in size
// bytes.
bool substitute_x(std::string_view f, std::string_view replacement, char* out, std::size_t size);

}  // namespace expression
