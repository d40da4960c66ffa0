// Prints, exactly, every double that the result files are made of: each
// rule's value and absolute error at every n of the sweep, every Romberg cell
// that is built, and each row's percent error. "%a" writes a double in
// hexadecimal without rounding, so the independent model can compare bits,
// not just the printed digits.
//
//   exact_doubles > doubles.txt
//
// Lines: "RULE n value error", "romberg k j value" and
// "romberg_percent_error k value".

#include "console/double_precision.hpp"
#include "console/reports.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"
#include "quadrature/romberg.hpp"

#include <cstddef>
#include <cstdio>

namespace {

struct NamedRule {
    const char* name;
    quadrature::QuadratureRule rule;
};

constexpr NamedRule RULES[] = {
    {"midpoint", quadrature::midpoint_rule},
    {"trapezoid", quadrature::trapezoidal_rule},
    {"simpson", quadrature::simpson_rule},
};

}  // namespace

int main()
{
    console::use_double_precision();
    using quadrature::LOWER_LIMIT;
    using quadrature::UPPER_LIMIT;

    for (const NamedRule& named : RULES) {
        double n = console::SWEEP_START;  // as the sweep steps it
        do {
            const double value = named.rule(LOWER_LIMIT, UPPER_LIMIT, n);
            std::printf("%s %.0f %a %a\n", named.name, n, value,
                        console::absolute_error(value, quadrature::REFERENCE_VALUE));
            n = n + n;
        } while (n < console::SWEEP_LIMIT);
    }

    quadrature::RombergTable table;
    const int rows = quadrature::romberg_table(LOWER_LIMIT, UPPER_LIMIT, table);
    for (int k = 1; k <= rows; ++k) {
        const auto& row = table[static_cast<std::size_t>(k)];
        for (int j = 1; j <= k; ++j) {
            std::printf("romberg %d %d %a\n", k, j, row[static_cast<std::size_t>(j)]);
        }
        std::printf("romberg_percent_error %d %a\n", k,
                    console::percent_error(row[static_cast<std::size_t>(k)], quadrature::REFERENCE_VALUE));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
