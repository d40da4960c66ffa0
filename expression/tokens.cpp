#include "expression/tokens.hpp"

#include <cstring>

namespace expression {

namespace {

struct Name {
    const char* spelling;
    TokenKind kind;
    Operation function;
    std::uint16_t slot;
};

constexpr Name NAMES[] = {
    {"x", TokenKind::variable, Operation::load, 0},
    {"pi", TokenKind::constant, Operation::load, PI_SLOT},
    {"e", TokenKind::constant, Operation::load, E_SLOT},
    {"sin", TokenKind::function, Operation::sin, 0},
    {"cos", TokenKind::function, Operation::cos, 0},
    {"tan", TokenKind::function, Operation::tan, 0},
    {"asin", TokenKind::function, Operation::asin, 0},
    {"acos", TokenKind::function, Operation::acos, 0},
    {"atan", TokenKind::function, Operation::atan, 0},
    {"sinh", TokenKind::function, Operation::sinh, 0},
    {"cosh", TokenKind::function, Operation::cosh, 0},
    {"tanh", TokenKind::function, Operation::tanh, 0},
    {"exp", TokenKind::function, Operation::exp, 0},
    {"log", TokenKind::function, Operation::log, 0},
    {"ln", TokenKind::function, Operation::log, 0},
    {"log10", TokenKind::function, Operation::log10, 0},
    {"sqrt", TokenKind::function, Operation::sqrt, 0},
    {"cbrt", TokenKind::function, Operation::cbrt, 0},
    {"abs", TokenKind::function, Operation::abs, 0},
    {"min", TokenKind::pair_function, Operation::minimum_stack, 0},
    {"max", TokenKind::pair_function, Operation::maximum_stack, 0},
    {"if", TokenKind::choice, Operation::load, 0},
};

// The same names, in the same order, for messages; the variable comes first
// so that the rest is the list without it.
constexpr const char KNOWN_NAMES[] =
    "x, pi, e, sin, cos, tan, asin, acos, atan, sinh, cosh, tanh, exp, log, ln, log10, sqrt, cbrt, abs, min, max, if";
constexpr std::size_t VARIABLE_PREFIX = 3;  // "x, "

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

std::size_t skip_digits(const char* text, std::size_t position)
{
    while (is_digit(text[position])) {
        ++position;
    }
    return position;
}

// The end of the number at position, which begins with a digit or with a
// point followed by a digit.
std::size_t number_end(const char* text, std::size_t position)
{
    position = skip_digits(text, position);
    if (text[position] == '.') {
        position = skip_digits(text, position + 1);
    }
    if (text[position] == 'e' || text[position] == 'E') {
        std::size_t digits = position + 1;
        if (text[digits] == '+' || text[digits] == '-') {
            ++digits;
        }
        if (is_digit(text[digits])) {
            position = skip_digits(text, digits);
        }
    }
    return position;
}

// The bytes of the UTF-8 sequence that starts at position, or 1 for a byte
// that starts none (its continuation bytes are then characters of their own).
std::size_t sequence_length(const char* text, std::size_t position)
{
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[position + i]) & 0xC0) != 0x80) {
            return 1;  // cut short; the zero at the end stops this loop too
        }
    }
    return length;
}

Token name_token(const char* text, std::size_t begin)
{
    std::size_t end = begin + 1;
    while (is_letter(text[end]) || is_digit(text[end])) {
        ++end;
    }
    const std::size_t length = end - begin;
    for (const Name& name : NAMES) {
        if (std::strlen(name.spelling) == length && std::strncmp(name.spelling, text + begin, length) == 0) {
            return {name.kind, begin, length, name.function, name.slot};
        }
    }
    return {TokenKind::unknown_name, begin, length, Operation::load, 0};
}

TokenKind symbol_kind(char c)
{
    switch (c) {
    case '+':
        return TokenKind::plus;
    case '-':
        return TokenKind::minus;
    case '*':
        return TokenKind::times;
    case '/':
        return TokenKind::divided_by;
    case '^':
        return TokenKind::power;
    case '(':
        return TokenKind::open;
    case ')':
        return TokenKind::close;
    case ',':
        return TokenKind::comma;
    default:
        return TokenKind::other;
    }
}

}  // namespace

Token next_token(const char* text, std::size_t position)
{
    while (is_space(text[position])) {
        ++position;
    }
    const char c = text[position];
    if (c == '\0') {
        return {TokenKind::end, position, 0, Operation::load, 0};
    }
    if (is_digit(c) || (c == '.' && is_digit(text[position + 1]))) {
        const std::size_t end = number_end(text, position);
        const TokenKind kind = text[end] == '.' ? TokenKind::second_point : TokenKind::number;
        return {kind, position, end - position, Operation::load, 0};
    }
    if (is_letter(c)) {
        return name_token(text, position);
    }
    if (c == '<' || c == '>') {
        const bool or_equal = text[position + 1] == '=';
        const Operation choice = c == '<' ? (or_equal ? Operation::choose_at_most : Operation::choose_below)
                                          : (or_equal ? Operation::choose_at_least : Operation::choose_above);
        return {TokenKind::relation, position, or_equal ? 2U : 1U, choice, 0};
    }
    const TokenKind kind = symbol_kind(c);
    const std::size_t length = kind == TokenKind::other ? sequence_length(text, position) : 1;
    return {kind, position, length, Operation::load, 0};
}

const char* known_names(bool with_variable)
{
    return with_variable ? KNOWN_NAMES : KNOWN_NAMES + VARIABLE_PREFIX;
}

}  // namespace expression
