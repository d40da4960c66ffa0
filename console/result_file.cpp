#include "console/result_file.hpp"

#include <cerrno>
#include <cstring>

namespace console {

std::FILE* open_result_file(const char* name)
{
    std::FILE* const file = std::fopen(name, "w");
    if (file == nullptr) {
        std::fprintf(stderr, "integrate: cannot create %s: %s\n", name, std::strerror(errno));
    }
    return file;
}

bool close_result_file(std::FILE* file, const char* name)
{
    // errno still holds the reason of an earlier failed write, if there was one.
    bool failed = std::ferror(file) != 0;
    int reason = errno;
    if (std::fclose(file) != 0) {
        if (!failed) {
            reason = errno;
        }
        failed = true;
    }
    if (failed) {
        std::fprintf(stderr, "integrate: cannot write %s: %s\n", name, std::strerror(reason));
    }
    return !failed;
}

}  // namespace console
