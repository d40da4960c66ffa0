// pow() as this target's C library computes it, for the independent model:
// reads pairs of doubles as 64-bit patterns in hexadecimal, "x y" per line,
// and writes the pattern of pow(x, y) on a line of its own. It runs in the
// program's arithmetic and is built with the program's flags, so the model
// can reproduce the program's every bit on a target whose pow differs from
// the host's.

#include "console/double_precision.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads one 64-bit pattern written in hexadecimal; false at the end of the
// line or on anything that is not one.
bool read_bits(const char*& text, std::uint64_t& bits)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 16);
    if (end == text || errno != 0) {
        return false;
    }
    text = end;
    bits = static_cast<std::uint64_t>(value);
    return true;
}

// The double whose bits are the pattern, and back (std::memcpy rather than
// std::bit_cast, which not every target's C++ library has yet).
double from_bits(std::uint64_t bits)
{
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint64_t to_bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

int main()
{
    console::use_double_precision();
    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const char* text = line;
        std::uint64_t x_bits = 0;
        std::uint64_t y_bits = 0;
        if (!read_bits(text, x_bits) || !read_bits(text, y_bits)) {
            std::fprintf(stderr, "pow_oracle: not two hexadecimal patterns: %s", line);
            return 2;
        }
        const double result = std::pow(from_bits(x_bits), from_bits(y_bits));
        std::printf("%016llx\n", static_cast<unsigned long long>(to_bits(result)));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
