// Starting a built program from a test, the same way on POSIX systems and on
// Windows: through the platform's command shell, with standard input, output
// and error redirected to files. Every difference between the platforms that
// the end-to-end tests meet is settled here.
#pragma once

#include <filesystem>
#include <string>

namespace program_runner {

// What a text-mode stream writes for "\n": "\r\n" on Windows, "\n" elsewhere.
extern const char* const LINE_END;

// True where the system has /dev/full, a device on which every write fails.
bool has_full_device();

// True where a directory can stand in for standard input, so that reading it
// fails (POSIX shells open it; Windows refuses the redirection).
bool can_read_directory_as_input();

// Runs command_line's program in work_dir with its standard streams connected
// to the three files, and returns its exit status, or -1 when it could not be
// started or did not exit normally. The program path is prefixed with the
// launcher, if any (an emulator or a dynamic loader for a cross-built target).
int run(const std::string& launcher, const std::filesystem::path& program, const std::filesystem::path& work_dir,
        const std::filesystem::path& input, const std::filesystem::path& output, const std::filesystem::path& errors);

// The text as a text-mode stream writes it: each "\n" becomes LINE_END.
std::string as_written(const std::string& text);

}  // namespace program_runner
