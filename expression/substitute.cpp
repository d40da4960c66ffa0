#include "expression/substitute.hpp"

#include "expression/program.hpp"
#include "expression/tokens.hpp"

#include <array>
#include <cstring>

namespace expression {

namespace {

// Appends text to out[0, size) at used; false where it does not fit with
// the terminating zero.
bool append(char* out, std::size_t size, std::size_t& used, std::string_view text)
{
    if (used + text.size() + 1 > size) {
        return false;
    }
    std::memcpy(out + used, text.data(), text.size());
    used += text.size();
    out[used] = '\0';
    return true;
}

}  // namespace

bool substitute_x(std::string_view f, std::string_view replacement, char* out, std::size_t size)
{
    if (f.size() > MAX_TEXT_LENGTH || size == 0) {
        return false;
    }
    std::array<char, MAX_TEXT_LENGTH + 1> text{};
    std::memcpy(text.data(), f.data(), f.size());
    out[0] = '\0';
    std::size_t used = 0;
    std::size_t copied = 0;  // f's bytes before this are in out
    for (Token token = next_token(text.data(), 0); token.kind != TokenKind::end;
         token = next_token(text.data(), token.begin + token.length)) {
        if (token.kind != TokenKind::variable) {
            continue;
        }
        if (!append(out, size, used, f.substr(copied, token.begin - copied)) || !append(out, size, used, "(") ||
            !append(out, size, used, replacement) || !append(out, size, used, ")")) {
            return false;
        }
        copied = token.begin + token.length;
    }
    return append(out, size, used, f.substr(copied));
}

}  // namespace expression
