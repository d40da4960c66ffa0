#include "console/reports.hpp"
#include "console/result_file.hpp"
#include "quadrature/integrand.hpp"

namespace console {

bool run_sweep(quadrature::QuadratureRule rule, const char* file_name, const char* title)
{
    std::FILE* const file = open_result_file(file_name);
    if (file == nullptr) {
        return false;
    }
    std::fputs(title, file);
    std::fputs("n \tvalue \t\terror \t\n", file);

    // n is a double, doubled by addition; the test follows each row, so the
    // last row is for 8192 and SWEEP_LIMIT itself is never computed.
    double n = SWEEP_START;
    do {
        const double value = rule(quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n);
        std::fprintf(file, "%.0f \t%.8f \t%.8f \n", n, value, absolute_error(value));
        n = n + n;
    } while (n < SWEEP_LIMIT);

    return close_result_file(file, file_name);
}

}  // namespace console
