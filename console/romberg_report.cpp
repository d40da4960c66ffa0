#include "console/general_format.hpp"
#include "console/reports.hpp"
#include "console/result_file.hpp"
#include "quadrature/integrand.hpp"

#include <cstddef>

namespace console {

void print_romberg_rows(std::FILE* file, const quadrature::RombergTable& table, int last_row, double reference)
{
    for (int i = 1; i <= last_row; ++i) {
        const auto& row = table[static_cast<std::size_t>(i)];
        std::fprintf(file, "%d \t", i);
        for (std::size_t j = 1; j <= static_cast<std::size_t>(i); ++j) {
            std::fprintf(file, "%.10f \t", row[j]);
        }
        char text[GENERAL_TEXT_SIZE];
        format_general(percent_error(row[static_cast<std::size_t>(i)], reference), text);
        std::fprintf(file, "(%s) \t\n", text);
    }
}

bool write_romberg_report()
{
    const char* const file_name = METHOD_FILES[3].name;
    std::FILE* const file = open_result_file(file_name);
    if (file == nullptr) {
        return false;
    }
    quadrature::RombergTable table;
    const int rows = quadrature::romberg_table(quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, table);
    print_romberg_rows(file, table, rows, quadrature::REFERENCE_VALUE);
    return close_result_file(file, file_name);
}

}  // namespace console
