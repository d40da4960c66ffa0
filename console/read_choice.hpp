// Reads one menu choice: a decimal integer, as scanf("%d") would take it,
// with the cases scanf leaves open settled for an interactive menu.
//
//  - Leading white space, blank lines included, is skipped.
//  - An optional sign, then one or more digits, make the number. A number too
//    large for an int is clamped to INT_MIN or INT_MAX, so it can never wrap
//    into the range of the menu.
//  - The rest of the line after the number is discarded.
//  - A line that does not begin with a number is discarded whole and
//    reported as not_a_number.
//  - At the end of input, before any digit, end_of_input is reported.
//
// Every call that does not report end_of_input consumes at least one
// character, so a caller that loops until end_of_input always terminates.
#pragma once

#include <cstdio>

namespace console {

enum class ChoiceStatus { number, not_a_number, end_of_input };

ChoiceStatus read_choice(std::FILE* input, int& choice);

// Reads the first choice of a run: as read_choice(), after skipping a UTF-8
// byte-order mark (EF BB BF) that some editors and shells put at the very
// start of a text. Bytes that only begin a mark are a line that is not a
// number.
ChoiceStatus read_first_choice(std::FILE* input, int& choice);

}  // namespace console
