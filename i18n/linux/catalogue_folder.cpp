#include <filesystem>
#include <string>
#include <system_error>

#include "i18n/language_start.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// How many folders above the executable a build tree's top may lie (build/app/velmora,
// build/tools/replay/velmora-replay, build/tests/render/...).
constexpr int BuildTreeDepth = 4;

}  // namespace

std::string RunningProgramPath() {
    return "/proc/self/exe";
}

std::string CatalogueFolderFor(const std::string& executable) {
    std::error_code error;
    const fs::path program = fs::canonical(executable, error);
    if (error) return VELMORA_LOCALEDIR;
    fs::path folder = program.parent_path();
    for (int up = 0; up < BuildTreeDepth && folder.has_relative_path(); ++up) {
        // A CMake build tree: its cache file, and the catalogues the build compiled.
        const fs::path built = folder / "po" / "locale";
        if (fs::is_regular_file(folder / "CMakeCache.txt", error) &&
            fs::is_directory(built, error)) {
            return built.string();
        }
        folder = folder.parent_path();
    }
    // Installed: the catalogues lie under the same prefix as the program's folder (bin or
    // games), wherever the package put that prefix.
    const fs::path installed = program.parent_path().parent_path() / VELMORA_RELATIVE_LOCALEDIR;
    if (fs::is_directory(installed, error)) return installed.string();
    return VELMORA_LOCALEDIR;
}

}  // namespace velmora
