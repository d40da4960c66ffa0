#include "web/entry/entry_text.hpp"

#include <cstdio>

namespace web {

char entry_text[ENTRY_TEXT_SIZE];

bool read_result_file(const char* name)
{
    entry_text[0] = '\0';
    std::FILE* const file = std::fopen(name, "rb");
    if (file == nullptr) {
        return false;
    }
    const std::size_t length = std::fread(entry_text, 1, ENTRY_TEXT_SIZE, file);
    const bool whole = std::ferror(file) == 0 && length < ENTRY_TEXT_SIZE;
    std::fclose(file);
    entry_text[whole ? length : 0] = '\0';
    return whole;
}

const char* sample_text(double value, double reference)
{
    std::snprintf(entry_text, ENTRY_TEXT_SIZE, "%.8f %.8f %.17g", value, console::absolute_error(value, reference),
                  value);
    return entry_text;
}

}  // namespace web
