// The browser edition's entry. The page calls method_result(k) to run menu
// method k, 1 (mid-point) to 4 (Romberg), through the same code that the
// console menu runs, and gets back the text of the result file that it wrote,
// byte for byte: the files live in the module's in-memory file system.

#include "console/double_precision.hpp"
#include "console/menu.hpp"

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
    constexpr const char* FILE_NAMES[] = {"Result_1.txt", "Result_2.txt", "Result_3.txt", "Result_4.txt"};
    result_text[0] = '\0';
    if (choice < 1 || choice > 4 || !console::run_method(choice)) {
        return result_text;
    }
    read_result_file(FILE_NAMES[choice - 1]);
    return result_text;
}

int main()
{
    console::use_double_precision();
    return 0;
}
