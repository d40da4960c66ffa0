#include "expression/characters.hpp"

#include <cstdio>

namespace expression {

namespace {

struct Advice {
    unsigned long code_point;
    const char* text;
};

constexpr const char* PRODUCT = "write * for a product";
constexpr const char* MINUS = "write - for a minus sign";

constexpr Advice LOOK_ALIKES[] = {
    {0x00D7, PRODUCT},  // multiplication sign
    {0x00B7, PRODUCT},  // middle dot
    {0x22C5, PRODUCT},  // dot operator
    {0x2217, PRODUCT},  // asterisk operator
    {0x2212, MINUS},    // minus sign
    {0x2013, MINUS},    // en dash
    {0x2014, MINUS},    // em dash
    {0x00F7, "write / for a quotient"},
    {0x2215, "write / for a quotient"},
    {0x03C0, "write pi"},
    {0x221A, "write sqrt(...) for a square root"},
    {0x00B2, "write ^2 for a square"},
    {0x00B3, "write ^3 for a cube"},
    {0x00A0, "type an ordinary space"},  // no-break space
};

unsigned byte(const char* text, std::size_t offset)
{
    return static_cast<unsigned char>(text[offset]);
}

// The code point of the well-formed UTF-8 sequence of length bytes at text.
unsigned long decode(const char* text, std::size_t length)
{
    static constexpr unsigned LEAD_BITS[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    unsigned long code_point = byte(text, 0) & LEAD_BITS[length];
    for (std::size_t i = 1; i < length; ++i) {
        code_point = (code_point << 6) | (byte(text, i) & 0x3Fu);
    }
    return code_point;
}

const char* advice_for(unsigned long code_point)
{
    for (const Advice& advice : LOOK_ALIKES) {
        if (advice.code_point == code_point) {
            return advice.text;
        }
    }
    return "use ASCII letters, digits, + - * / ^ and parentheses";
}

// An ASCII character that is printable but no part of an expression.
const char* advice_for_symbol(char c)
{
    switch (c) {
    case ',':
        return "write a decimal point as '.', as in 0.5";
    case '.':
        return "a decimal point needs a digit beside it, as in 0.5";
    case '[':
    case ']':
    case '{':
    case '}':
        return "write ( and ) for grouping";
    default:
        return "the operators are + - * / ^";
    }
}

}  // namespace

void describe_refused_character(const char* text, std::size_t begin, std::size_t length, char* message,
                                std::size_t capacity)
{
    const unsigned first = byte(text, begin);
    const int shown = static_cast<int>(length);
    if (length > 1) {
        const unsigned long code_point = decode(text + begin, length);
        std::snprintf(message, capacity, "'%.*s' (U+%04lX) cannot be read: %s", shown, text + begin, code_point,
                      advice_for(code_point));
    } else if (first >= 0x80) {
        std::snprintf(message, capacity, "byte 0x%02X cannot be read: it is not a character of UTF-8 text", first);
    } else if (first < 0x20 || first == 0x7F) {
        std::snprintf(message, capacity, "control character U+%04X cannot be read", first);
    } else {
        std::snprintf(message, capacity, "'%c' cannot be read: %s", text[begin], advice_for_symbol(text[begin]));
    }
}

}  // namespace expression
