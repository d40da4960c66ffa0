// pow() as this target's C library computes it, for the independent model:
// reads pairs of doubles as 64-bit patterns in hexadecimal, "x y" per line,
// and writes the pattern of pow(x, y) on a line of its own. It runs in the
// program's arithmetic and is built with the program's flags, so the model
// can reproduce the program's every bit on a target whose pow differs from
// the host's.

#include "console/double_precision.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

int main()
{
    console::use_double_precision();
    unsigned long long x_bits = 0;
    unsigned long long y_bits = 0;
    while (std::scanf("%llx %llx", &x_bits, &y_bits) == 2) {
        const double x = std::bit_cast<double>(static_cast<std::uint64_t>(x_bits));
        const double y = std::bit_cast<double>(static_cast<std::uint64_t>(y_bits));
        const auto result = static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(std::pow(x, y)));
        std::printf("%016llx\n", result);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
