// libFuzzer harness for the menu-choice reader. For every input it checks
// that the reader terminates, consumes input on every call that is not the
// end, reports a number only where one was typed (compared with strtol as an
// independent parser), and stays at the end once there.

#include "console/read_choice.hpp"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// What strtol makes of the consumed text: the clamped int when it begins
// (after white space) with an integer, and whether it does.
bool typed_integer(const std::vector<char>& text, int& value)
{
    std::vector<char> terminated(text);
    terminated.push_back('\0');
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(terminated.data(), &end, 10);
    if (end == terminated.data()) {
        return false;
    }
    value = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : static_cast<int>(parsed);
    // The reader discards the rest of the number's line and no more.
    const char* const newline =
        static_cast<const char*>(std::memchr(end, '\n', static_cast<std::size_t>(&terminated.back() - end)));
    require(newline == nullptr || newline == &terminated.back() - 1);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;  // fmemopen needs a buffer; empty input is a unit test case
    }
    std::vector<char> buffer(data, data + size);
    std::FILE* input = fmemopen(buffer.data(), size, "r");
    require(input != nullptr);

    long before = 0;
    for (std::size_t call = 0;; ++call) {
        require(call <= size);  // every call that is not the end consumes a character
        int choice = 0;
        const console::ChoiceStatus status = console::read_choice(input, choice);
        const long after = std::ftell(input);
        if (status == console::ChoiceStatus::end_of_input) {
            require(after == static_cast<long>(size));
            require(console::read_choice(input, choice) == console::ChoiceStatus::end_of_input);
            break;
        }
        require(after > before);

        const std::vector<char> consumed(buffer.begin() + before, buffer.begin() + after);
        int typed = 0;
        const bool is_number = typed_integer(consumed, typed);
        require(is_number == (status == console::ChoiceStatus::number));
        require(!is_number || typed == choice);
        before = after;
    }
    std::fclose(input);
    return 0;
}
