// The four methods' numbers for the program's integral, computed once over
// integrand() ("builtin") or over the same polynomial typed ("typed"), for
// bench/typed-instruction-ratio to count under callgrind. Prints a sum of
// every value in hexadecimal, which both must share.

#include "console/reports.hpp"
#include "expression/evaluate.hpp"
#include "expression/parse.hpp"
#include "quadrature/integrand.hpp"
#include "quadrature/romberg.hpp"
#include "web/problem/typed_reports.hpp"

#include <cstdio>
#include <cstring>

namespace {

template <class Integrand> double all_methods(Integrand& f)
{
    double sum = 0.0;
    for (int method = 1; method < console::METHOD_COUNT; ++method) {
        console::for_each_sweep_n(
            [&](double n) { sum += web::apply_rule(method, f, quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n); });
    }
    quadrature::RombergTable table;
    const quadrature::RombergRows rows = quadrature::romberg_table(f, quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT,
                                                                   quadrature::ROMBERG_SIZE - 1, table);
    for (int k = 1; k <= rows.last_row; ++k) {
        for (int j = 1; j <= k; ++j) {
            sum += table[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
        }
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "builtin") != 0 && std::strcmp(argv[1], "typed") != 0)) {
        std::fputs("usage: typed_methods builtin|typed\n", stderr);
        return 2;
    }
    double sum = 0.0;
    if (std::strcmp(argv[1], "builtin") == 0) {
        sum = all_methods(quadrature::integrand);
    } else {
        static expression::Program polynomial;
        expression::ParseError error;
        if (!expression::parse_function("0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", polynomial, error)) {
            std::fprintf(stderr, "typed_methods: %s\n", error.message.data());
            return 1;
        }
        auto typed = [](double x) { return expression::evaluate(polynomial, x); };
        sum = all_methods(typed);
    }
    std::printf("%a\n", sum);
    return 0;
}
