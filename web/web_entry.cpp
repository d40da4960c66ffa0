// The browser edition's entry. The page calls method_result(k) to run menu
// method k, 1 (mid-point) to 4 (Romberg), through the same code that the
// console menu runs, and gets back the text of the result file that it wrote,
// byte for byte: the files live in the module's in-memory file system. It
// calls rule_sample(k, n) to run one composite rule at any n that a sweep
// could use, for its rule explorer.

#include "console/double_precision.hpp"
#include "console/menu.hpp"
#include "console/reports.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdio>

namespace {

// The longest result file, a sweep's, is under 700 bytes.
constexpr std::size_t RESULT_TEXT_SIZE = 4096;
char result_text[RESULT_TEXT_SIZE];

// Reads the whole file into result_text; false when it cannot be read or
// does not fit.
bool read_result_file(const char* name)
{
    std::FILE* const file = std::fopen(name, "rb");
    if (file == nullptr) {
        return false;
    }
    const std::size_t length = std::fread(result_text, 1, RESULT_TEXT_SIZE, file);
    const bool whole = std::ferror(file) == 0 && length < RESULT_TEXT_SIZE;
    std::fclose(file);
    result_text[whole ? length : 0] = '\0';
    return whole;
}

}  // namespace

// Runs method choice and returns its result file's text; the empty text when
// choice names no method or the file could not be written or read.
extern "C" EMSCRIPTEN_KEEPALIVE const char* method_result(int choice)
{
    result_text[0] = '\0';
    if (choice < 1 || choice > console::METHOD_COUNT || !console::run_method(choice)) {
        return result_text;
    }
    read_result_file(console::METHOD_FILES[choice - 1].name);
    return result_text;
}

// The largest n the explorer offers: the sweeps' last.
constexpr double EXPLORER_MAX_N = 8192.0;

// Runs rule k (1 mid-point, 2 trapezoidal, 3 Simpson) over the integral's
// interval with n sub-intervals and returns "VALUE ERROR DOUBLE": the value
// and its error against the reference value as the result files print them
// (%.8f), then the value's whole double (%.17g, which reads back exactly).
// The empty text when k names no rule or n is not an even whole number from
// 2 to 8192; nothing is computed then.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rule_sample(int rule, double n)
{
    constexpr quadrature::QuadratureRule RULES[] = {quadrature::midpoint_rule, quadrature::trapezoidal_rule,
                                                    quadrature::simpson_rule};
    result_text[0] = '\0';
    if (rule < 1 || rule > 3 || !(n <= EXPLORER_MAX_N) ||
        !quadrature::rule_arguments_valid(quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n)) {
        return result_text;
    }
    const double value = RULES[rule - 1](quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n);
    std::snprintf(result_text, RESULT_TEXT_SIZE, "%.8f %.8f %.17g", value,
                  console::absolute_error(value, quadrature::REFERENCE_VALUE), value);
    return result_text;
}

int main()
{
    console::use_double_precision();
    return 0;
}
