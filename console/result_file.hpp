// Opening and closing a result file, with failures reported to the user.
//
// Writers need not check each write: a stream's error flag is sticky, and
// close_result_file() checks it once, together with the final flush and close
// (where a full disk usually shows). Each failure is reported as one line on
// standard error naming the file and the system's reason.
#pragma once

#include <cstdio>

namespace console {

// Creates or truncates the file in the current directory, in text mode.
// Returns nullptr, after reporting, when it cannot be created.
std::FILE* open_result_file(const char* name);

// Closes the file. Returns true when everything written reached it.
bool close_result_file(std::FILE* file, const char* name);

}  // namespace console
