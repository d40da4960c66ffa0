#include "console/reports.hpp"
#include "console/result_file.hpp"
#include "quadrature/integrand.hpp"

namespace console {

void print_sweep_header(std::FILE* file, const char* title)
{
    std::fputs(title, file);
    std::fputs("n \tvalue \t\terror \t\n", file);
}

void print_sweep_row(std::FILE* file, double n, double value, double reference)
{
    std::fprintf(file, "%.0f \t%.8f \t%.8f \n", n, value, absolute_error(value, reference));
}

bool run_sweep(quadrature::QuadratureRule rule, const char* file_name, const char* title)
{
    std::FILE* const file = open_result_file(file_name);
    if (file == nullptr) {
        return false;
    }
    print_sweep_header(file, title);
    for_each_sweep_n([&](double n) {
        print_sweep_row(file, n, rule(quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n),
                        quadrature::REFERENCE_VALUE);
    });
    return close_result_file(file, file_name);
}

}  // namespace console
