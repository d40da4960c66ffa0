#include "console/general_format.hpp"
#include "console/reports.hpp"
#include "console/result_file.hpp"
#include "quadrature/integrand.hpp"
#include "quadrature/romberg.hpp"

#include <cstddef>

namespace console {

bool write_romberg_report()
{
    const char* const file_name = "Result_4.txt";
    std::FILE* const file = open_result_file(file_name);
    if (file == nullptr) {
        return false;
    }

    quadrature::RombergTable table;
    const int rows = quadrature::romberg_table(quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, table);

    for (int i = 1; i <= rows; ++i) {
        const auto& row = table[static_cast<std::size_t>(i)];
        std::fprintf(file, "%d \t", i);
        for (std::size_t j = 1; j <= static_cast<std::size_t>(i); ++j) {
            std::fprintf(file, "%.10f \t", row[j]);
        }
        char text[GENERAL_TEXT_SIZE];
        format_general(percent_error(row[static_cast<std::size_t>(i)]), text);
        std::fprintf(file, "(%s) \t\n", text);
    }

    return close_result_file(file, file_name);
}

}  // namespace console
