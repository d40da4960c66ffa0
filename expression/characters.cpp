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
constexpr const char* QUOTIENT = "write / for a quotient";

constexpr Advice LOOK_ALIKES[] = {
    {0x00D7, PRODUCT},   // multiplication sign
    {0x00B7, PRODUCT},   // middle dot
    {0x22C5, PRODUCT},   // dot operator
    {0x2217, PRODUCT},   // asterisk operator
    {0x2212, MINUS},     // minus sign
    {0x2013, MINUS},     // en dash
    {0x2014, MINUS},     // em dash
    {0x00F7, QUOTIENT},  // division sign
    {0x2215, QUOTIENT},  // division slash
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

// Why a character that shows nothing, or changes how the text around it
// shows, is named by its code point alone: quoted, it would hide in the
// message or reorder it. nullptr for a visible one.
const char* invisible(unsigned long code_point)
{
    if (code_point >= 0xD800 && code_point <= 0xDFFF) {
        return "half of a UTF-16 surrogate pair, without its other half";
    }
    const bool direction = code_point == 0x061C || code_point == 0x200E || code_point == 0x200F ||
                           (code_point >= 0x202A && code_point <= 0x202E) ||
                           (code_point >= 0x2066 && code_point <= 0x2069);
    if (direction) {
        return "an invisible control of the text's direction";
    }
    const bool unseen = (code_point >= 0x80 && code_point <= 0x9F) || code_point == 0xAD || code_point == 0x180E ||
                        (code_point >= 0x200B && code_point <= 0x200D) ||
                        (code_point >= 0x2028 && code_point <= 0x2029) ||
                        (code_point >= 0x2060 && code_point <= 0x2064) || code_point == 0xFEFF ||
                        (code_point >= 0xFFF9 && code_point <= 0xFFFB);
    return unseen ? "an invisible character" : nullptr;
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
        if (const char* what = invisible(code_point)) {
            std::snprintf(message, capacity, "U+%04lX cannot be read: it is %s", code_point, what);
        } else {
            std::snprintf(message, capacity, "'%.*s' (U+%04lX) cannot be read: %s", shown, text + begin, code_point,
                          advice_for(code_point));
        }
    } else if (first >= 0x80) {
        std::snprintf(message, capacity, "byte 0x%02X cannot be read: it is not a character of UTF-8 text", first);
    } else if (first < 0x20 || first == 0x7F) {
        std::snprintf(message, capacity, "control character U+%04X cannot be read", first);
    } else {
        std::snprintf(message, capacity, "'%c' cannot be read: %s", text[begin], advice_for_symbol(text[begin]));
    }
}

}  // namespace expression
