#include "program_runner.hpp"

#include <cstdlib>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace program_runner {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

constexpr const char* TEXT_LINE_END = "\r\n";
// Windows has no /dev/full (wine would find the host's, which a Windows
// program cannot write to) and refuses a directory as standard input.
constexpr bool FULL_DEVICE_POSSIBLE = false;
constexpr bool DIRECTORY_INPUT_POSSIBLE = false;

// cmd.exe takes a word in double quotes as it stands. std::system hands the
// line to "cmd /c", which strips one outer pair of quotes: hence the extra pair.
std::string in_double_quotes(const std::string& text)
{
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

std::string quoted(const fs::path& path)
{
    return in_double_quotes(path.string());
}

std::string shell_line(const std::string& command)
{
    return in_double_quotes(command);
}

// std::system returns the program's exit code itself.
int exit_status(int system_result)
{
    return system_result;
}

#else

constexpr const char* TEXT_LINE_END = "\n";
constexpr bool FULL_DEVICE_POSSIBLE = true;
constexpr bool DIRECTORY_INPUT_POSSIBLE = true;

// A POSIX shell takes a word in single quotes literally; a quote inside is
// closed, escaped and reopened.
std::string quoted(const fs::path& path)
{
    std::string word = "'";
    for (const char c : path.string()) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

std::string shell_line(const std::string& command)
{
    return command;
}

// std::system returns a wait status.
int exit_status(int system_result)
{
    return system_result != -1 && WIFEXITED(system_result) ? WEXITSTATUS(system_result) : -1;
}

#endif

}  // namespace

const char* const LINE_END = TEXT_LINE_END;

bool has_full_device()
{
    return FULL_DEVICE_POSSIBLE && fs::exists("/dev/full");
}

bool can_read_directory_as_input()
{
    return DIRECTORY_INPUT_POSSIBLE;
}

int run(const std::string& launcher, const fs::path& program, const fs::path& work_dir, const fs::path& input,
        const fs::path& output, const fs::path& errors)
{
    std::string command = launcher.empty() ? std::string() : launcher + " ";
    command += quoted(program) + " <" + quoted(input) + " >" + quoted(output) + " 2>" + quoted(errors);

    const fs::path previous = fs::current_path();
    fs::current_path(work_dir);
    // The shell is the point: it gives the redirections on every platform. The
    // line holds only the test's own paths, each quoted.
    const int result = std::system(shell_line(command).c_str());  // NOLINT(cert-env33-c)
    fs::current_path(previous);
    return exit_status(result);
}

std::string as_written(const std::string& text)
{
    std::string written;
    for (const char c : text) {
        written += c == '\n' ? std::string(LINE_END) : std::string(1, c);
    }
    return written;
}

}  // namespace program_runner
