#include "console/terminal.hpp"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace console {

// Emscripten's C library calls its standard streams terminals whatever
// node has them connected to, so there it cannot be told: taken as no
// terminal, which keeps the output to a file or pipe the same bytes.
bool output_is_terminal()
{
#if defined(_WIN32)
    return _isatty(_fileno(stdout)) != 0;
#elif defined(__EMSCRIPTEN__)
    return false;
#else
    return isatty(fileno(stdout)) != 0;
#endif
}

}  // namespace console
