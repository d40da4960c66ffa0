// A fresh directory of a test's own under the system's temporary directory,
// removed with all it holds when the object goes. Tests that run at the same
// time, in one process or in several, never share a file this way.
#pragma once

#include <filesystem>

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Empty when no fresh directory could be made.
    const std::filesystem::path& path() const { return directory_path; }

private:
    std::filesystem::path directory_path;
};
