#include "scratch_directory.hpp"

#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory()
{
    // create_directory reports false for a name that exists already, so a
    // directory it reports as made is this object's alone.
    std::random_device seed;
    std::error_code error;
    for (int attempt = 0; attempt < 100 && directory_path.empty(); ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("integrate-test-" + std::to_string(seed()));
        if (fs::create_directory(candidate, error)) {
            directory_path = candidate;
        }
    }
}

ScratchDirectory::~ScratchDirectory()
{
    if (!directory_path.empty()) {
        std::error_code ignored;
        fs::remove_all(directory_path, ignored);
    }
}
