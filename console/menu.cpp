#include "console/menu.hpp"

#include "console/read_choice.hpp"
#include "console/reports.hpp"
#include "console/terminal.hpp"
#include "quadrature/composite_rules.hpp"

#include <cerrno>
#include <cstring>

namespace console {

namespace {

constexpr const char* MENU_TEXT =
    "-----------------------------------------------------------------\n"
    "This program will calculate the value of integral from 0 to 0.8 \n"
    "-----------------------------------------------------------------\n"
    "1. Mid-Point Method \n"
    "2. Trapezoidal Method \n"
    "3. Simpson Method \n"
    "4. Romberg Method \n"
    "5. Quit \n"
    "Select the method what you want : ";

constexpr const char* FINISH_MESSAGE = "Calculation has finished. Check the result file.\n\n";

constexpr int QUIT = 5;
constexpr int LAST_METHOD = 4;

bool names_method(int choice)
{
    return choice >= 1 && choice <= LAST_METHOD;
}

// The reason of the first write to standard output that failed, 0 while none
// has. It is kept at once: by the time the run ends, errno may hold what a
// later call left there (the terminal check, a result file's), and the final
// flush may succeed, the failed bytes gone.
int output_failure = 0;

// Keeps errno as the reason when result is a write's EOF and none is kept yet.
void keep_output_failure(int result)
{
    if (result == EOF && output_failure == 0) {
        output_failure = errno;
    }
}

// The input has ended at the prompt. A read error is no quiet end: the
// user's choices were lost, so the run must not report success, and the
// prompt's line is ended so that the report stands on a line of its own. A
// quiet end (Ctrl-D) ends the prompt's line only where a person reads it, so
// that the shell's prompt starts a line of its own; a file or a pipe gets no
// extra byte.
bool input_read_through(std::FILE* input)
{
    const int read_reason = errno;  // before a failed write to standard output changes it
    const bool read_error = std::ferror(input) != 0;
    if (read_error || output_is_terminal()) {
        keep_output_failure(std::fputc('\n', stdout));
    }
    if (!read_error) {
        return true;
    }
    keep_output_failure(std::fflush(stdout));
    std::fprintf(stderr, "integrate: cannot read standard input: %s\n", std::strerror(read_reason));
    return false;
}

// Standard output is the user's only view of the results' fate; a failure to
// deliver it must not end the run with a success status.
bool console_output_delivered()
{
    keep_output_failure(std::fflush(stdout));
    if (output_failure == 0 && std::ferror(stdout) == 0) {
        return true;
    }
    const int reason = output_failure != 0 ? output_failure : errno;
    std::fprintf(stderr, "integrate: cannot write standard output: %s\n", std::strerror(reason));
    return false;
}

}  // namespace

void show_menu()
{
    keep_output_failure(std::fputs(MENU_TEXT, stdout));
    keep_output_failure(std::fflush(stdout));
}

bool run_method(int choice)
{
    switch (choice) {
    case 1:
        return run_sweep(quadrature::midpoint_rule, METHOD_FILES[0].name, METHOD_FILES[0].title);
    case 2:
        return run_sweep(quadrature::trapezoidal_rule, METHOD_FILES[1].name, METHOD_FILES[1].title);
    case 3:
        return run_sweep(quadrature::simpson_rule, METHOD_FILES[2].name, METHOD_FILES[2].title);
    case 4:
        return write_romberg_report();
    default:
        return true;  // not a method: nothing to write
    }
}

int run_menu(std::FILE* input)
{
    bool all_written = true;
    bool read_through = true;
    for (bool first = true;; first = false) {
        show_menu();
        int choice = 0;
        const ChoiceStatus status = first ? read_first_choice(input, choice) : read_choice(input, choice);
        if (status == ChoiceStatus::end_of_input) {
            read_through = input_read_through(input);
            break;
        }
        if (status == ChoiceStatus::number && choice == QUIT) {
            break;
        }
        if (status == ChoiceStatus::not_a_number || !names_method(choice)) {
            continue;
        }
        if (run_method(choice)) {
            keep_output_failure(std::fputs(FINISH_MESSAGE, stdout));
        } else {
            all_written = false;
        }
    }
    const bool delivered = console_output_delivered();
    return all_written && read_through && delivered ? 0 : 1;
}

}  // namespace console
