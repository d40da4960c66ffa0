// Whether the program talks to a person: the one place where the platforms
// differ in how that is asked.
#pragma once

namespace console {

// True when standard output is a terminal (a console window on Windows),
// not a file or a pipe.
bool output_is_terminal();

}  // namespace console
