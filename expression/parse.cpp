#include "expression/parse.hpp"

#include "expression/characters.hpp"
#include "expression/emit.hpp"
#include "expression/tokens.hpp"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace expression {

namespace {

// Tokens are quoted in messages up to this many characters.
constexpr std::size_t SHOWN_LENGTH = 24;

struct Reader {
    const char* text;
    bool variable_allowed;
    Program& program;
    ParseError& error;
    Token token;     // the next token, not yet taken
    Token previous;  // the token taken last
    int depth;
    std::size_t open_parentheses;
    std::size_t literal_text_used;
    Emitter emitter;
    Syntax* syntax;  // where the tree is kept, or null
    bool failed;
};

// The room for the message of a refusal at offset.
char* refuse(Reader& reader, std::size_t offset)
{
    assert(!reader.failed);
    reader.failed = true;
    reader.error.column = static_cast<int>(offset) + 1;
    return reader.error.message.data();
}

// A token as a message quotes it: its first SHOWN_LENGTH characters, then
// "..." if it is longer.
struct Shown {
    int length;
    const char* text;
    const char* ellipsis;
};

Shown shown(const Reader& reader, const Token& token)
{
    const bool cut = token.length > SHOWN_LENGTH;
    return {static_cast<int>(cut ? SHOWN_LENGTH : token.length), reader.text + token.begin, cut ? "..." : ""};
}

const char* expected_value(const Reader& reader)
{
    return reader.variable_allowed ? "a number, x, pi, e, a function or '('" : "a number, pi, e, a function or '('";
}

// The tree's newest node: the value read last.
std::uint16_t newest(const Reader& reader)
{
    return reader.syntax == nullptr ? 0 : static_cast<std::uint16_t>(reader.syntax->node_count - 1);
}

// A node for the value just read, from token, where a tree is kept.
void grow(Reader& reader, Shape shape, const Token& token, std::uint16_t left = 0, std::uint16_t right = 0,
          std::uint16_t third = 0)
{
    Syntax* const syntax = reader.syntax;
    if (syntax == nullptr || reader.failed) {
        return;
    }
    assert(syntax->node_count < MAX_SYNTAX_NODES);
    syntax->nodes[syntax->node_count++] = {
        shape, static_cast<std::uint16_t>(token.begin), static_cast<std::uint16_t>(token.length), left, right, third};
}

void advance(Reader& reader)
{
    reader.previous = reader.token;
    reader.token = next_token(reader.text, reader.token.begin + reader.token.length);
}

bool enter(Reader& reader)
{
    if (++reader.depth > MAX_NESTING) {
        std::snprintf(refuse(reader, reader.token.begin), MESSAGE_CAPACITY,
                      "nested too deeply: at most %d levels of parentheses, functions, signs and powers", MAX_NESTING);
        return false;
    }
    return true;
}

void leave(Reader& reader)
{
    --reader.depth;
}

Operand literal(Reader& reader, const Token& token)
{
    Program& program = reader.program;
    assert(program.literal_count < MAX_LITERALS);
    assert(reader.literal_text_used + token.length < program.literal_text.size());
    char* const text = program.literal_text.data() + reader.literal_text_used;
    std::memcpy(text, reader.text + token.begin, token.length);
    text[token.length] = '\0';

    // The digits before any exponent tell zero from a number too small.
    bool nonzero = false;
    for (const char* c = text; *c != '\0' && *c != 'e' && *c != 'E'; ++c) {
        nonzero = nonzero || (*c >= '1' && *c <= '9');
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    const Shown number = shown(reader, token);
    if (end != text + token.length) {
        std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY, "%.*s%s cannot be read as a number", number.length,
                      number.text, number.ellipsis);
    } else if (std::isinf(value)) {
        std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY,
                      "%.*s%s is too large for double precision: at most about 1.8e308", number.length, number.text,
                      number.ellipsis);
    } else if (nonzero && value < DBL_MIN) {
        std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY,
                      "%.*s%s is too small for double precision: use 0 or at least 2.2e-308", number.length,
                      number.text, number.ellipsis);
    }
    if (reader.failed) {
        return COMPUTED;
    }

    const std::size_t slot = FIRST_LITERAL_SLOT + program.literal_count;
    program.doubles.values[slot] = value;
    program.literal_offsets[program.literal_count] = static_cast<std::uint16_t>(reader.literal_text_used);
    ++program.literal_count;
    reader.literal_text_used += token.length + 1;
    return {Source::constant, static_cast<std::uint16_t>(slot), 0};
}

// A ')' that closes nothing, at the token.
void refuse_unmatched(Reader& reader)
{
    std::snprintf(refuse(reader, reader.token.begin), MESSAGE_CAPACITY, "')' has no matching '('");
}

// A name that is neither x, a constant nor a function, at the token.
void refuse_unknown_name(Reader& reader)
{
    const Shown found = shown(reader, reader.token);
    std::snprintf(refuse(reader, reader.token.begin), MESSAGE_CAPACITY, "unknown name '%.*s%s': the names are %s",
                  found.length, found.text, found.ellipsis, known_names(reader.variable_allowed));
}

// Where a value was expected, and the token cannot begin one.
void refuse_missing_value(Reader& reader)
{
    const Token& token = reader.token;
    const Shown found = shown(reader, token);
    switch (token.kind) {
    case TokenKind::end: {
        const Shown previous = shown(reader, reader.previous);
        std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY, "expected %s after '%.*s%s'",
                      expected_value(reader), previous.length, previous.text, previous.ellipsis);
        return;
    }
    case TokenKind::close:
        if (reader.open_parentheses == 0) {
            refuse_unmatched(reader);
        } else {
            std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY, "expected %s before ')'",
                          expected_value(reader));
        }
        return;
    case TokenKind::other:
        describe_refused_character(reader.text, token.begin, token.length, refuse(reader, token.begin),
                                   MESSAGE_CAPACITY);
        return;
    case TokenKind::times:
        if (reader.previous.kind == TokenKind::times) {
            std::snprintf(refuse(reader, reader.previous.begin), MESSAGE_CAPACITY,
                          "** is not an operator: write ^ for a power, as in x^2");
            return;
        }
        break;
    default:
        break;
    }
    std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY, "expected %s, found '%.*s%s'", expected_value(reader),
                  found.length, found.text, found.ellipsis);
}

// A name that starts right after a number, where the number was meant to go
// on: an exponent without digits, as in 1e+ or 1E5 written 1E, or digits
// grouped by '_', as in 1_000. Refuses with text that reads, and returns
// true; false for anything else.
bool refuse_unfinished_number(Reader& reader)
{
    const Token& number = reader.previous;
    const Token& name = reader.token;
    const char* const text = reader.text;
    const bool touching = name.begin == number.begin + number.length;
    if (!touching || (name.kind != TokenKind::constant && name.kind != TokenKind::unknown_name)) {
        return false;
    }
    const Shown digits = shown(reader, number);
    const char first = text[name.begin];
    const char sign = text[name.begin + 1];
    const bool has_exponent = std::memchr(text + number.begin, 'e', number.length) != nullptr ||
                              std::memchr(text + number.begin, 'E', number.length) != nullptr;
    if (!has_exponent && name.length == 1 && (first == 'e' || first == 'E') &&
        (sign == '+' || sign == '-' || first == 'E')) {
        const int signs = sign == '+' || sign == '-' ? 1 : 0;
        std::snprintf(refuse(reader, name.begin), MESSAGE_CAPACITY,
                      "%.*s%s%c%.*s is not a number: an exponent needs digits, as in %.*s%s%c%.*s5", digits.length,
                      digits.text, digits.ellipsis, first, signs, text + name.begin + 1, digits.length, digits.text,
                      digits.ellipsis, first, signs, text + name.begin + 1);
        return true;
    }
    if (first != '_') {
        return false;
    }
    // The number's digits with the name's, without the '_'s, if the name
    // holds nothing else.
    char joined[SHOWN_LENGTH + 1];
    std::size_t used = 0;
    for (std::size_t i = 0; i < number.length + name.length; ++i) {
        const char c = text[number.begin + i];
        if (c == '_') {
            continue;
        }
        if (i >= number.length && (c < '0' || c > '9')) {
            return false;
        }
        if (used == SHOWN_LENGTH) {
            return false;  // too long to quote: the plain message serves
        }
        joined[used++] = c;
    }
    std::snprintf(refuse(reader, name.begin), MESSAGE_CAPACITY,
                  "'_' cannot group the digits of a number: write them together, as in %.*s", static_cast<int>(used),
                  joined);
    return true;
}

// Where an operator, the end or (within parentheses) ')' was expected.
// open is the innermost '(' still open, or null at the outermost level.
void refuse_missing_operator(Reader& reader, const Token* open)
{
    const Token& token = reader.token;
    const Shown found = shown(reader, token);
    switch (token.kind) {
    case TokenKind::end:
        std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY, "missing ')' for the '(' at column %d",
                      static_cast<int>(open->begin) + 1);
        return;
    case TokenKind::close:
        refuse_unmatched(reader);
        return;
    case TokenKind::relation:
        std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY,
                      "'%.*s' compares only in the condition of if, as in if(x < 0.3, 1, 0)",
                      static_cast<int>(token.length), reader.text + token.begin);
        return;
    case TokenKind::comma: {
        // Between digits, as in 0,5, it was meant as a decimal point.
        const bool decimal = reader.previous.kind == TokenKind::number &&
                             reader.previous.begin + reader.previous.length == token.begin &&
                             reader.text[token.begin + 1] >= '0' && reader.text[token.begin + 1] <= '9';
        if (decimal) {
            describe_refused_character(reader.text, token.begin, token.length, refuse(reader, token.begin),
                                       MESSAGE_CAPACITY);
        } else {
            std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY,
                          "',' separates the arguments of min, max and if, and nothing else");
        }
        return;
    }
    case TokenKind::other:
        describe_refused_character(reader.text, token.begin, token.length, refuse(reader, token.begin),
                                   MESSAGE_CAPACITY);
        return;
    default:
        break;
    }
    // A value follows a value: most often a product typed as in algebra.
    if (reader.previous.kind == TokenKind::number) {
        if (refuse_unfinished_number(reader)) {
            return;
        }
        if (token.kind == TokenKind::unknown_name) {
            refuse_unknown_name(reader);
            return;
        }
        const Shown number = shown(reader, reader.previous);
        std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY,
                      "missing operator after %.*s%s: write %.*s*%.*s%s for a product", number.length, number.text,
                      number.ellipsis, number.length, number.text, found.length, found.text, found.ellipsis);
    } else {
        std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY,
                      "missing operator before '%.*s%s': write * for a product", found.length, found.text,
                      found.ellipsis);
    }
}

Operand read_sum(Reader& reader);
Operand read_signed(Reader& reader);

// The ')' that closes open, whose group took levels of nesting; refused
// where the arguments' text goes on instead.
bool close_group(Reader& reader, const Token& open, int levels)
{
    if (reader.token.kind != TokenKind::close) {
        refuse_missing_operator(reader, &open);
        return false;
    }
    --reader.open_parentheses;
    advance(reader);
    for (int level = 0; level < levels; ++level) {
        leave(reader);
    }
    return true;
}

// "(" sum ")", the parentheses of a group or of a function's argument.
Operand read_parenthesized(Reader& reader)
{
    const Token open = reader.token;
    if (!enter(reader)) {
        return COMPUTED;
    }
    advance(reader);
    ++reader.open_parentheses;
    const Operand inner = read_sum(reader);
    return !reader.failed && close_group(reader, open, 1) ? inner : COMPUTED;
}

Operand read_call(Reader& reader)
{
    const Token name = reader.token;
    advance(reader);
    if (reader.token.kind != TokenKind::open) {
        const Shown function = shown(reader, name);
        std::snprintf(refuse(reader, reader.token.begin), MESSAGE_CAPACITY,
                      "expected '(' after %.*s: a function's argument goes in parentheses, as in %.*s(x)",
                      function.length, function.text, function.length, function.text);
        return COMPUTED;
    }
    const Operand argument = read_parenthesized(reader);
    grow(reader, Shape::call, name, newest(reader));
    return reader.failed ? COMPUTED : apply(reader.emitter, name.function, argument);
}

// Whether a token may end an argument of min, max or if: where another is
// expected, only these call for words on the arguments' shape; any other
// is a missing operator.
bool ends_argument(TokenKind kind)
{
    return kind == TokenKind::close || kind == TokenKind::end || kind == TokenKind::comma;
}

// min or max: "(" sum "," sum ")". It counts as two levels of nesting: its
// first argument waits on the stack while the second, with the left sides
// of its own sum and product, is computed.
Operand read_pair_call(Reader& reader)
{
    const Token name = reader.token;
    const Shown function = shown(reader, name);
    advance(reader);
    if (reader.token.kind != TokenKind::open) {
        std::snprintf(refuse(reader, reader.token.begin), MESSAGE_CAPACITY,
                      "expected '(' after %.*s: its two arguments go in parentheses, as in %.*s(x, 0)", function.length,
                      function.text, function.length, function.text);
        return COMPUTED;
    }
    const Token open = reader.token;
    if (!enter(reader) || !enter(reader)) {
        return COMPUTED;
    }
    advance(reader);
    ++reader.open_parentheses;
    const Operand first = read_sum(reader);
    const std::uint16_t first_node = newest(reader);
    if (!reader.failed && ends_argument(reader.token.kind) && reader.token.kind != TokenKind::comma) {
        std::snprintf(refuse(reader, reader.token.begin), MESSAGE_CAPACITY,
                      "expected ',' and a second argument: %.*s takes two, as in %.*s(x, 0)", function.length,
                      function.text, function.length, function.text);
    } else if (!reader.failed && reader.token.kind != TokenKind::comma) {
        refuse_missing_operator(reader, &open);
    }
    if (reader.failed) {
        return COMPUTED;
    }
    advance(reader);
    const Operand second = read_sum(reader);
    if (!reader.failed && reader.token.kind == TokenKind::comma) {
        std::snprintf(refuse(reader, reader.token.begin), MESSAGE_CAPACITY, "%.*s takes two arguments, not more",
                      function.length, function.text);
    }
    if (reader.failed || !close_group(reader, open, 2)) {
        return COMPUTED;
    }
    grow(reader, Shape::pair_call, name, first_node, newest(reader));
    const BinaryOperator binary =
        name.function == Operation::maximum_stack ? BinaryOperator::maximum : BinaryOperator::minimum;
    return combine(reader.emitter, binary, first, second);
}

// Where if expects its next argument after a ',': why, as one message.
void refuse_choice_shape(Reader& reader, const char* expected)
{
    std::snprintf(refuse(reader, reader.token.begin), MESSAGE_CAPACITY,
                  "expected %s: if takes a condition, its value where the condition holds and its value where it "
                  "does not, as in if(x < 0.3, 1, 0)",
                  expected);
}

// "if" "(" sum relation sum "," sum "," sum ")". It counts as three levels
// of nesting: l - r and the first value wait on the stack while the second
// is computed.
Operand read_choice(Reader& reader)
{
    const Token name = reader.token;
    advance(reader);
    if (reader.token.kind != TokenKind::open) {
        refuse_choice_shape(reader, "'(' after if");
        return COMPUTED;
    }
    const Token open = reader.token;
    if (!enter(reader) || !enter(reader) || !enter(reader)) {
        return COMPUTED;
    }
    advance(reader);
    ++reader.open_parentheses;
    const Operand left = read_sum(reader);
    const std::uint16_t left_node = newest(reader);
    const Token relation = reader.token;
    if (!reader.failed && ends_argument(relation.kind)) {
        refuse_choice_shape(reader, "'<', '<=', '>' or '>=' in the condition");
    } else if (!reader.failed && relation.kind != TokenKind::relation) {
        refuse_missing_operator(reader, &open);
    }
    if (reader.failed) {
        return COMPUTED;
    }
    advance(reader);
    const Operand right = read_sum(reader);
    if (reader.failed) {
        return COMPUTED;
    }
    const Shape shapes[] = {Shape::less, Shape::less_or_equal, Shape::greater, Shape::greater_or_equal};
    const Operation choices[] = {Operation::choose_below, Operation::choose_at_most, Operation::choose_above,
                                 Operation::choose_at_least};
    std::size_t which = 0;
    while (choices[which] != relation.function) {
        ++which;
    }
    grow(reader, shapes[which], relation, left_node, newest(reader));
    const std::uint16_t condition_node = newest(reader);
    combine(reader.emitter, BinaryOperator::subtract, left, right);
    std::uint16_t value_nodes[2] = {0, 0};
    for (std::uint16_t& node : value_nodes) {
        if (reader.token.kind != TokenKind::comma) {
            if (ends_argument(reader.token.kind)) {
                refuse_choice_shape(reader, "','");
            } else {
                refuse_missing_operator(reader, &open);  // a product typed as in algebra, a second comparison
            }
            return COMPUTED;
        }
        advance(reader);
        const Operand value = read_sum(reader);
        if (reader.failed) {
            return COMPUTED;
        }
        loaded(reader.emitter, value);
        node = newest(reader);
    }
    if (reader.token.kind == TokenKind::comma) {
        std::snprintf(refuse(reader, reader.token.begin), MESSAGE_CAPACITY, "if takes three arguments, not more");
        return COMPUTED;
    }
    if (!close_group(reader, open, 3)) {
        return COMPUTED;
    }
    grow(reader, Shape::choice, name, condition_node, value_nodes[0], value_nodes[1]);
    return choose(reader.emitter, relation.function);
}

Operand read_primary(Reader& reader)
{
    const Token token = reader.token;
    switch (token.kind) {
    case TokenKind::number: {
        advance(reader);
        const Operand value = literal(reader, token);
        grow(reader, Shape::number, token);
        return value;
    }
    case TokenKind::second_point:
        std::snprintf(refuse(reader, token.begin + token.length), MESSAGE_CAPACITY,
                      "a number has one decimal point at most");
        return COMPUTED;
    case TokenKind::variable:
        if (!reader.variable_allowed) {
            std::snprintf(refuse(reader, token.begin), MESSAGE_CAPACITY,
                          "x cannot appear here: the ends of the interval cannot depend on x");
            return COMPUTED;
        }
        advance(reader);
        grow(reader, Shape::variable, token);
        return {Source::x, 0, 0};
    case TokenKind::constant:
        advance(reader);
        grow(reader, Shape::constant, token);
        return {Source::constant, token.slot, 0};
    case TokenKind::function:
        return read_call(reader);
    case TokenKind::pair_function:
        return read_pair_call(reader);
    case TokenKind::choice:
        return read_choice(reader);
    case TokenKind::open: {
        const Operand inner = read_parenthesized(reader);
        grow(reader, Shape::group, token, newest(reader));
        return inner;
    }
    case TokenKind::unknown_name:
        refuse_unknown_name(reader);
        return COMPUTED;
    default:
        refuse_missing_value(reader);
        return COMPUTED;
    }
}

Operand read_power(Reader& reader)
{
    const Operand base = read_primary(reader);
    if (reader.failed || reader.token.kind != TokenKind::power) {
        return base;
    }
    const Token caret = reader.token;
    const std::uint16_t base_node = newest(reader);
    if (!enter(reader)) {
        return COMPUTED;
    }
    advance(reader);
    const Operand exponent = read_signed(reader);
    if (reader.failed) {
        return COMPUTED;
    }
    leave(reader);
    grow(reader, Shape::power, caret, base_node, newest(reader));
    return combine(reader.emitter, BinaryOperator::power, base, exponent);
}

// A sign before a value: minus negates, plus leaves it as it is. Both nest,
// as in --x or +-x, and count towards the nesting limit.
Operand read_signed(Reader& reader)
{
    const Token sign_token = reader.token;
    const TokenKind sign = sign_token.kind;
    if (sign != TokenKind::minus && sign != TokenKind::plus) {
        return read_power(reader);
    }
    if (!enter(reader)) {
        return COMPUTED;
    }
    advance(reader);
    const Operand operand = read_signed(reader);
    if (reader.failed) {
        return COMPUTED;
    }
    leave(reader);
    grow(reader, sign == TokenKind::minus ? Shape::negate : Shape::positive, sign_token, newest(reader));
    return sign == TokenKind::minus ? apply(reader.emitter, Operation::negate, operand) : operand;
}

Operand read_product(Reader& reader)
{
    Operand left = read_signed(reader);
    while (!reader.failed && (reader.token.kind == TokenKind::times || reader.token.kind == TokenKind::divided_by)) {
        const Token sign = reader.token;
        const bool times = sign.kind == TokenKind::times;
        const std::uint16_t left_node = newest(reader);
        advance(reader);
        const Operand right = read_signed(reader);
        grow(reader, times ? Shape::multiply : Shape::divide, sign, left_node, newest(reader));
        if (!reader.failed) {
            left = combine(reader.emitter, times ? BinaryOperator::multiply : BinaryOperator::divide, left, right);
        }
    }
    return left;
}

Operand read_sum(Reader& reader)
{
    Operand left = read_product(reader);
    while (!reader.failed && (reader.token.kind == TokenKind::plus || reader.token.kind == TokenKind::minus)) {
        const Token sign = reader.token;
        const bool plus = sign.kind == TokenKind::plus;
        const std::uint16_t left_node = newest(reader);
        advance(reader);
        const Operand right = read_product(reader);
        grow(reader, plus ? Shape::add : Shape::subtract, sign, left_node, newest(reader));
        if (!reader.failed) {
            left = combine(reader.emitter, plus ? BinaryOperator::add : BinaryOperator::subtract, left, right);
        }
    }
    return left;
}

bool parse(std::string_view typed, bool variable_allowed, Program& program, ParseError& error, Syntax* syntax)
{
    program.step_count = 0;
    program.stack_depth = 0;
    program.literal_count = 0;
    program.doubles.values[PI_SLOT] = std::numbers::pi;
    program.doubles.values[E_SLOT] = std::numbers::e;
    // Read from a zero-terminated copy: a zero byte inside the text is a
    // control character, refused as any other, not an end that would hide
    // the rest of what was typed.
    char text[MAX_TEXT_LENGTH + 1];
    Reader reader{text, variable_allowed, program, error, {}, {}, 0, 0, 0, {program, 0}, syntax, false};
    if (syntax != nullptr) {
        syntax->node_count = 0;
    }
    if (typed.size() > MAX_TEXT_LENGTH) {
        std::snprintf(refuse(reader, MAX_TEXT_LENGTH), MESSAGE_CAPACITY, "longer than %d characters",
                      static_cast<int>(MAX_TEXT_LENGTH));
        return false;
    }
    typed.copy(text, typed.size());
    text[typed.size()] = '\0';
    if (const void* zero = std::memchr(text, '\0', typed.size())) {
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
        describe_refused_character(text, offset, 1, refuse(reader, offset), MESSAGE_CAPACITY);
        return false;
    }

    reader.token = next_token(text, 0);
    if (reader.token.kind == TokenKind::end) {
        std::snprintf(refuse(reader, 0), MESSAGE_CAPACITY, "empty: type an expression, such as %s",
                      variable_allowed ? "sin(x)" : "pi/2");
        return false;
    }
    const Operand result = read_sum(reader);
    if (!reader.failed && reader.token.kind != TokenKind::end) {
        refuse_missing_operator(reader, nullptr);
    }
    if (reader.failed) {
        program.step_count = 0;
        return false;
    }
    finish(reader.emitter, result);
    if (syntax != nullptr) {
        std::memcpy(syntax->text.data(), text, typed.size() + 1);
    }
    return true;
}

}  // namespace

bool parse_function(std::string_view text, Program& program, ParseError& error)
{
    return parse(text, true, program, error, nullptr);
}

bool parse_function(std::string_view text, Program& program, ParseError& error, Syntax& syntax)
{
    return parse(text, true, program, error, &syntax);
}

bool parse_constant(std::string_view text, Program& program, ParseError& error)
{
    return parse(text, false, program, error, nullptr);
}

}  // namespace expression
