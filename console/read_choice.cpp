#include "console/read_choice.hpp"

#include <climits>

namespace console {

namespace {

// The C locale's white space, as "%d" skips it.
bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// Consumes input up to and including the end of the line that c belongs to.
void discard_line(std::FILE* input, int c)
{
    while (c != '\n' && c != EOF) {
        c = std::getc(input);
    }
}

// Consumes a byte-order mark at the current position. Returns false when the
// input held only the start of one: those bytes are then a line that does not
// begin with a number, and the rest of that line has been discarded.
bool skip_byte_order_mark(std::FILE* input)
{
    constexpr int MARK[] = {0xEF, 0xBB, 0xBF};
    for (const int expected : MARK) {
        const int c = std::getc(input);
        if (c == expected) {
            continue;
        }
        if (expected == MARK[0]) {
            std::ungetc(c, input);  // no mark at all; ungetc(EOF) changes nothing
            return true;
        }
        discard_line(input, c);
        return false;
    }
    return true;
}

}  // namespace

ChoiceStatus read_first_choice(std::FILE* input, int& choice)
{
    return skip_byte_order_mark(input) ? read_choice(input, choice) : ChoiceStatus::not_a_number;
}

ChoiceStatus read_choice(std::FILE* input, int& choice)
{
    int c = std::getc(input);
    while (is_space(c)) {
        c = std::getc(input);
    }
    if (c == EOF) {
        return ChoiceStatus::end_of_input;
    }

    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = std::getc(input);
    }
    if (!is_digit(c)) {
        discard_line(input, c);
        return ChoiceStatus::not_a_number;
    }

    // Accumulate the magnitude, saturating one past INT_MAX so that both
    // INT_MIN and any larger magnitude stay representable.
    const long long saturation = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    while (is_digit(c)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > saturation) {
            magnitude = saturation;
        }
        c = std::getc(input);
    }
    discard_line(input, c);

    const long long value = negative ? -magnitude : magnitude;
    choice = value > INT_MAX ? INT_MAX : static_cast<int>(value);
    return ChoiceStatus::number;
}

}  // namespace console
