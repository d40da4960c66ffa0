// End-to-end: the built program, run in a fresh directory with scripted
// standard input. The console texts are the program's published dialogue;
// the numbers in the result files are checked against the closed forms.

#include "closed_forms.hpp"
#include "program_runner.hpp"
#include "scratch_directory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using program_runner::as_written;

const std::string MENU =
    "-----------------------------------------------------------------\n"
    "This program will calculate the value of integral from 0 to 0.8 \n"
    "-----------------------------------------------------------------\n"
    "1. Mid-Point Method \n"
    "2. Trapezoidal Method \n"
    "3. Simpson Method \n"
    "4. Romberg Method \n"
    "5. Quit \n"
    "Select the method what you want : ";
const std::string FINISHED = "Calculation has finished. Check the result file.\n\n";

constexpr double REFERENCE = 1.64053334;

std::string repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The lines of a text file, each of which must end with the platform's line end.
std::vector<std::string> read_lines(const fs::path& path)
{
    const std::string line_end = program_runner::LINE_END;
    const std::string content = read_file(path);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < content.size();) {
        const std::size_t end = content.find(line_end, start);
        if (end == std::string::npos) {
            ADD_FAILURE() << path.filename() << ": the last line has no line end";
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + line_end.size();
    }
    return lines;
}

// The reason the C library gives for a failure it reports while it opens, or
// writes to, the path: the text the program must print for that path.
std::string reason_for_writing(const fs::path& path)
{
    errno = 0;
    std::FILE* const file = std::fopen(path.string().c_str(), "w");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    std::fputc('x', file);
    std::fflush(file);
    const int reason = errno;
    std::fclose(file);
    return std::strerror(reason);
}

std::string reason_for_reading(const fs::path& path)
{
    errno = 0;
    std::FILE* const file = std::fopen(path.string().c_str(), "r");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    std::fgetc(file);
    const int reason = errno;
    std::fclose(file);
    return std::strerror(reason);
}

struct Session {
    std::string out;
    std::string err;
    int status = -1;
};

// Each test gets a fresh working directory for the program and a separate
// one for its captured input and output.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(scratch.path().empty()) << "no fresh temporary directory";
        base_dir = scratch.path();
        work_dir = base_dir / "work";
        fs::create_directory(work_dir);
    }

    // Runs integrate in the work directory with the given standard input;
    // stdout_path replaces the captured standard output when it is given.
    Session run(const std::string& input, const fs::path& stdout_path = {})
    {
        std::ofstream(base_dir / "stdin", std::ios::binary) << input;
        return run_with_input(base_dir / "stdin", stdout_path);
    }

    Session run_with_input(const fs::path& input_path, const fs::path& stdout_path = {})
    {
        const fs::path out_path = stdout_path.empty() ? base_dir / "stdout" : stdout_path;
        const fs::path err_path = base_dir / "stderr";
        Session session;
        session.status =
            program_runner::run(INTEGRATE_LAUNCHER, INTEGRATE_PATH, work_dir, input_path, out_path, err_path);
        if (stdout_path.empty()) {
            session.out = read_file(out_path);
        }
        session.err = read_file(err_path);
        return session;
    }

    std::vector<std::string> result_files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work_dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDirectory scratch;
    fs::path base_dir;
    fs::path work_dir;
};

TEST_F(SessionTest, FullSessionTranscriptAndFiles)
{
    const Session s = run("1\n2\n3\n4\n5\n");
    EXPECT_EQ(s.out, as_written(repeat(MENU + FINISHED, 4) + MENU))
        << "menu, finish message after each method, menu at the end";
    EXPECT_EQ(s.err, "") << "nothing on standard error";
    EXPECT_EQ(s.status, 0) << "every file written";
    EXPECT_EQ(result_files(),
              (std::vector<std::string>{"Result_1.txt", "Result_2.txt", "Result_3.txt", "Result_4.txt"}));
}

struct SweepFile {
    const char* name;
    const char* title;
    double (*exact)(double n);
};

TEST_F(SessionTest, SweepFilesHoldTitleHeaderAndThirteenCorrectRows)
{
    const SweepFile files[] = {
        {"Result_1.txt", "[ Calculated by Midpoint Method ]", closed_forms::midpoint},
        {"Result_2.txt", "[ Calculated by Trapezoidal Method ]", closed_forms::trapezoid},
        {"Result_3.txt", "[ Calculated by Simpson Method ]", closed_forms::simpson},
    };
    ASSERT_EQ(run("1\n2\n3\n5\n").status, 0);

    const std::regex row_shape(R"((\d+) \t(\d\.\d{8}) \t(\d\.\d{8}) )");
    for (const SweepFile& file : files) {
        const std::vector<std::string> lines = read_lines(work_dir / file.name);
        ASSERT_EQ(lines.size(), 16u) << file.name << ": title, empty line, header and 13 rows";
        EXPECT_EQ(lines[0], file.title) << file.name << ": title";
        EXPECT_EQ(lines[1], "") << file.name << ": empty line after the title";
        EXPECT_EQ(lines[2], "n \tvalue \t\terror \t") << file.name << ": column header";

        for (std::size_t i = 3; i < lines.size(); ++i) {
            const double n = std::ldexp(1.0, static_cast<int>(i) - 2);
            std::smatch fields;
            ASSERT_TRUE(std::regex_match(lines[i], fields, row_shape)) << file.name << ": row shape: " << lines[i];
            EXPECT_EQ(std::stod(fields[1]), n) << file.name << ": rows double n from 2";
            // A printed value lies within half a unit of its eighth decimal
            // of the exact rule value (plus far smaller rounding).
            const double exact = file.exact(n);
            EXPECT_NEAR(std::stod(fields[2]), exact, 0.51e-8) << file.name << ": value at n = " << n;
            EXPECT_NEAR(std::stod(fields[3]), std::fabs(exact - REFERENCE), 0.51e-8)
                << file.name << ": error at n = " << n;
        }
        EXPECT_EQ(lines.back().substr(0, 6), "8192 \t") << file.name << ": the last row is for 2^13";
    }
    EXPECT_EQ(read_lines(work_dir / "Result_3.txt").back(), "8192 \t1.64053333 \t0.00000001 ")
        << "Simpson's error settles at the reference value's own offset, never zero";
}

TEST_F(SessionTest, RombergFileHoldsTheTriangleWithPercentErrors)
{
    ASSERT_EQ(run("4\n5\n").status, 0);
    const std::vector<std::string> lines = read_lines(work_dir / "Result_4.txt");
    ASSERT_EQ(lines.size(), 4u) << "rows 1 to 4, no title or header";

    // Column 1 is the trapezoid with 2^(k-1) panels, column 2 Simpson's rule,
    // columns 3 and 4 the exact integral.
    for (std::size_t k = 1; k <= 4; ++k) {
        std::istringstream fields(lines[k - 1]);
        std::size_t number = 0;
        fields >> number;
        EXPECT_EQ(number, k) << "row number";
        const double panels = std::pow(2.0, static_cast<double>(k - 1));
        const double expected[] = {closed_forms::trapezoid(panels), closed_forms::simpson(panels),
                                   closed_forms::EXACT_INTEGRAL, closed_forms::EXACT_INTEGRAL};
        for (std::size_t j = 0; j < k; ++j) {
            double value = 0.0;
            fields >> value;
            EXPECT_NEAR(value, expected[j], 0.51e-10) << "R[" << k << "][" << j + 1 << "]";
        }
    }
    EXPECT_EQ(lines[0], "1 \t0.1728000000 \t(89.4668) \t") << "row 1: plain %g percent error";
    EXPECT_EQ(lines[1].substr(lines[1].find('(')), "(16.645) \t") << "row 2's percent error";
    const std::string row3_error = lines[2].substr(lines[2].find('('));
    EXPECT_EQ(row3_error, lines[3].substr(lines[3].find('('))) << "rows 3 and 4 end with the same percent error";
    // (|I - 1.64053334| / 1.64053334) * 100 = 4.0637e-7, printed with a three-digit exponent.
    EXPECT_TRUE(std::regex_match(row3_error, std::regex(R"(\(4\.0637\de-007\) \t)"))) << row3_error;
}

TEST_F(SessionTest, AnotherRunOverwritesTheFile)
{
    std::ofstream(work_dir / "Result_2.txt") << repeat("stale line from an earlier run\n", 100);
    ASSERT_EQ(run("2\n5\n").status, 0);
    const std::string first = read_file(work_dir / "Result_2.txt");
    EXPECT_EQ(first.find("stale"), std::string::npos) << "the file is truncated, not appended to";
    EXPECT_EQ(read_lines(work_dir / "Result_2.txt").size(), 16u) << "one table only";

    ASSERT_EQ(run("2\n2\n4\n4\n5\n").status, 0);
    EXPECT_EQ(read_file(work_dir / "Result_2.txt"), first) << "a later run writes the same table again";
    EXPECT_EQ(read_lines(work_dir / "Result_4.txt").size(), 4u) << "choosing 4 twice leaves one triangle";
}

struct InputCase {
    const char* what;
    const char* input;
    int menus;     // times the menu is shown
    int finishes;  // methods run, each followed by a finish message after its menu
    std::vector<std::string> files;
};

void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.what;
}

class SessionInput : public SessionTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SessionInput, RunsOnlyWhatWasTyped)
{
    const InputCase& c = GetParam();
    const Session s = run(c.input);
    const std::string expected = repeat(MENU + FINISHED, c.finishes) + repeat(MENU, c.menus - c.finishes);
    EXPECT_EQ(s.out, as_written(expected)) << c.what;
    EXPECT_EQ(s.err, "") << c.what;
    EXPECT_EQ(s.status, 0) << c.what;
    EXPECT_EQ(result_files(), c.files) << c.what;
}

// The methods a case runs come first in its input, so the transcript is
// the finished menus followed by the plain ones.
const InputCase INPUTS[] = {
    {"quit at the first prompt", "5\n", 1, 0, {}},
    {"numbers that name no method", "0\n6\n-1\n5\n", 4, 0, {}},
    {"blank lines do not show the menu again", "\n\n \t\n5\n", 1, 0, {}},
    {"a line that is not a number shows the menu again", "two\n5\n", 2, 0, {}},
    {"text after the number is discarded", "2abc\n5\n", 2, 1, {"Result_2.txt"}},
    {"only the first number on a line counts", "3 1\n5\n", 2, 1, {"Result_3.txt"}},
    {"2^32 + 2 does not wrap to 2", "4294967298\n5\n", 2, 0, {}},
    {"the end of input ends the run", "", 1, 0, {}},
    {"the end of input after a choice", "1\n", 2, 1, {"Result_1.txt"}},
    {"a last line without its line end", "4", 2, 1, {"Result_4.txt"}},
    {"a choice is never repeated at the end of input", "3\nxyz", 3, 1, {"Result_3.txt"}},
    {"a byte-order mark at the start of input is skipped",
     "\xEF\xBB\xBF"
     "2\n5\n",
     2,
     1,
     {"Result_2.txt"}},
    {"a byte-order mark after the first line is a line that is not a number",
     "2\n\xEF\xBB\xBF"
     "3\n5\n",
     3,
     1,
     {"Result_2.txt"}},
    {"blank lines with CR LF ends do not show the menu again", "\r\n\r\n1\r\n5\r\n", 2, 1, {"Result_1.txt"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SessionInput, ::testing::ValuesIn(INPUTS));

TEST_F(SessionTest, ResultFileThatCannotBeCreatedIsReported)
{
    fs::create_directory(work_dir / "Result_2.txt");
    fs::create_directory(work_dir / "Result_4.txt");
    const std::string reason = reason_for_writing(work_dir / "Result_2.txt");
    const Session s = run("2\n3\n4\n5\n");
    EXPECT_EQ(s.err, as_written("integrate: cannot create Result_2.txt: " + reason + "\n" +
                                "integrate: cannot create Result_4.txt: " + reason + "\n"))
        << "one line per failed file, naming it and the reason";
    EXPECT_EQ(s.out, as_written(MENU + MENU + FINISHED + MENU + MENU)) << "no finish message for the failed files";
    EXPECT_EQ(read_lines(work_dir / "Result_3.txt").size(), 16u) << "the other methods still run";
    EXPECT_EQ(s.status, 1) << "the failure shows in the exit status";
}

// A result file of 3 GiB (sparse, so it takes no room) is rewritten like any
// other: a 32-bit program without large-file support could not even open it.
TEST_F(SessionTest, ResultFileBeyondTwoGibibytesIsRewritten)
{
    std::error_code error;
    {
        std::ofstream(work_dir / "Result_2.txt");
    }
    fs::resize_file(work_dir / "Result_2.txt", std::uintmax_t{3} << 30U, error);
    if (error) {
        GTEST_SKIP() << "this file system holds no 3 GiB file: " << error.message();
    }
    const Session s = run("2\n5\n");
    EXPECT_EQ(s.err, "");
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(read_lines(work_dir / "Result_2.txt").size(), 16u) << "the file rewritten whole";
}

TEST_F(SessionTest, ResultFileOnAFullDeviceIsReported)
{
    if (!program_runner::has_full_device()) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    fs::create_symlink("/dev/full", work_dir / "Result_1.txt");
    fs::create_symlink("/dev/full", work_dir / "Result_4.txt");
    const std::string reason = reason_for_writing("/dev/full");
    const Session s = run("1\n4\n5\n");
    EXPECT_EQ(s.err, "integrate: cannot write Result_1.txt: " + reason + "\n" +
                         "integrate: cannot write Result_4.txt: " + reason + "\n")
        << "a write that fails at the flush is reported";
    EXPECT_EQ(s.out, MENU + MENU + MENU) << "no finish message";
    EXPECT_EQ(s.status, 1);
}

// Standard output on a full device, for each choice and for an input that
// ends without one: the failure names the reason of the write that failed,
// whatever the run did after it (a result file written, the terminal check
// at the end of input), and the result files are written all the same.
TEST_F(SessionTest, ConsoleOutputThatCannotBeWrittenFailsTheRunNamingItsReason)
{
    if (!program_runner::has_full_device()) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    const std::string full = reason_for_writing("/dev/full");
    const struct {
        const char* input;
        const char* file;  // the result file the run writes, or nullptr
    } cases[] = {
        {"1\n5\n", "Result_1.txt"},
        {"2\n5\n", "Result_2.txt"},
        {"3\n5\n", "Result_3.txt"},
        {"4\n5\n", "Result_4.txt"},
        {"5\n", nullptr},
        {"1\n", "Result_1.txt"},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("input \"" + std::string(c.input) + "\"");
        fs::remove_all(work_dir);
        fs::create_directory(work_dir);
        const Session s = run(c.input, "/dev/full");
        EXPECT_EQ(s.err, "integrate: cannot write standard output: " + full + "\n");
        EXPECT_EQ(s.status, 1);
        if (c.file != nullptr) {
            const std::string written = read_file(work_dir / c.file);
            fs::remove(work_dir / c.file);
            EXPECT_EQ(run(c.input).status, 0);
            EXPECT_EQ(written, read_file(work_dir / c.file)) << "the same bytes as with a console";
        }
    }
}

TEST_F(SessionTest, InputThatCannotBeReadFailsTheRun)
{
    if (!program_runner::can_read_directory_as_input()) {
        GTEST_SKIP() << "this system cannot redirect input from a directory";
    }
    const Session s = run_with_input(work_dir);
    EXPECT_EQ(s.err, "integrate: cannot read standard input: " + reason_for_reading(work_dir) + "\n");
    EXPECT_EQ(s.out, MENU + "\n") << "the menu once, its prompt's line ended, then the run ends";
    EXPECT_EQ(s.status, 1) << "a lost input is not a successful run";
    EXPECT_TRUE(result_files().empty());
}

// Both at once: each failure with its own reason.
TEST_F(SessionTest, InputThatCannotBeReadAndOutputThatCannotBeWrittenAreEachReported)
{
    if (!program_runner::can_read_directory_as_input() || !program_runner::has_full_device()) {
        GTEST_SKIP() << "this system cannot redirect input from a directory, or has no /dev/full";
    }
    const Session s = run_with_input(work_dir, "/dev/full");
    EXPECT_EQ(s.err, "integrate: cannot read standard input: " + reason_for_reading(work_dir) + "\n" +
                         "integrate: cannot write standard output: " + reason_for_writing("/dev/full") + "\n");
    EXPECT_EQ(s.status, 1);
}

// On a terminal a quiet end of input (Ctrl-D) ends the prompt's line, so
// that the shell's prompt does not follow it; in a file it adds nothing (the
// cases above). util-linux's script runs the program on a pseudo-terminal,
// passes the end of its own input on as Ctrl-D, and shows each "\n" as
// "\r\n", as a terminal does.
TEST_F(SessionTest, QuietEndOfInputOnATerminalEndsThePromptLine)
{
    const std::string terminal = "script -q -e -O /dev/null -c";
    if (std::string(INTEGRATE_LAUNCHER) != "" ||
        std::system((terminal + " true </dev/null >/dev/null 2>&1").c_str()) != 0) {  // NOLINT(cert-env33-c)
        GTEST_SKIP() << "needs util-linux's script, and a program that runs on this host";
    }
    std::ofstream(base_dir / "stdin", std::ios::binary) << "";
    const int status = program_runner::run(terminal, INTEGRATE_PATH, work_dir, base_dir / "stdin", base_dir / "stdout",
                                           base_dir / "stderr");
    std::string expected;
    for (const char c : MENU + "\n") {
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(read_file(base_dir / "stdout"), expected) << "the menu, then the prompt's line ended";
    EXPECT_EQ(read_file(base_dir / "stderr"), "");
    EXPECT_EQ(status, 0);
}

}  // namespace
