// Closing a result file reports every write that failed, also one that failed
// before the close: the stream's error flag, not only fclose, must be read.
// (The report's wording is checked end to end, in the session tests.)

#include "console/result_file.hpp"
#include "scratch_directory.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

TEST(CloseResultFile, ReportsAWriteThatFailedBeforeTheClose)
{
    const ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path().empty()) << "no fresh temporary directory";
    const auto path = scratch.path() / "read-only";
    std::ofstream(path) << "x";

    // Writing to a stream opened for reading fails at once and sets the error
    // flag; nothing is left for fclose to flush, so fclose itself succeeds.
    std::FILE* const file = std::fopen(path.string().c_str(), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fputs("row\n", file), EOF);

    EXPECT_FALSE(console::close_result_file(file, "Result_9.txt")) << "a failed write is no complete file";
}

}  // namespace
