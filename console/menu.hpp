// The interactive menu: banner, five numbered choices and a prompt, shown
// again before every choice until the user quits.
#pragma once

#include <cstdio>

namespace console {

// Prints the banner, the menu and the prompt, and flushes standard output so
// the prompt is on the screen before the program waits for input.
void show_menu();

// Runs the method numbered choice, 1 (mid-point) to 4 (Romberg), writing its
// result file. Returns false when the file could not be written; numbers that
// name no method do nothing and return true.
bool run_method(int choice);

// Runs the menu loop, reading choices from input, until choice 5 or the end
// of input. Choices 1 to 3 run a convergence sweep, 4 the Romberg report;
// every other number, and a line that is not a number, shows the menu again.
// A UTF-8 byte-order mark at the very start of input is skipped. Returns the
// process exit status: 0 when every result file chosen was written, the input
// was read without error and the console output was delivered, 1 otherwise.
int run_menu(std::FILE* input);

}  // namespace console
