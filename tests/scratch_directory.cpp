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
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("integrate-test-" + std::to_string(seed()));
        if (fs::create_directory(candidate, error)) {
            path_ = candidate;
        }
    }
}

ScratchDirectory::~ScratchDirectory()
{
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}
