#include "tests/support/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace velmora::test {

std::string MakeTempFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::random_device seed;
    std::mt19937 names(seed());
    const fs::path temp = fs::temp_directory_path();
    // A name another run took is tried again with another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder = temp / (prefix + std::to_string(names()));
        std::error_code error;
        if (fs::create_directory(folder, error)) return folder.string();
    }
    std::abort();
}

}  // namespace velmora::test
