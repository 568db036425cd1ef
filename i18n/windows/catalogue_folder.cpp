#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "i18n/language_start.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// How many folders above the executable a build tree's top may lie, as on Linux.
constexpr int BuildTreeDepth = 4;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace

// Windows has no /proc: the running program is asked for its own path.
std::string RunningProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

// The catalogues lie in the build tree's po/locale when the program runs from one, else in
// "locale" beside it (the zip and the installed folder).
std::string CatalogueFolderFor(const std::string& executable) {
    std::error_code error;
    const fs::path program =
        fs::canonical(std::u8string(executable.begin(), executable.end()), error);
    if (error) return "locale";
    fs::path folder = program.parent_path();
    for (int up = 0; up < BuildTreeDepth && folder.has_relative_path(); ++up) {
        const fs::path built = folder / "po" / "locale";
        if (fs::is_regular_file(folder / "CMakeCache.txt", error) &&
            fs::is_directory(built, error)) {
            return Utf8(built);
        }
        folder = folder.parent_path();
    }
    const fs::path beside = program.parent_path() / "locale";
    if (fs::is_directory(beside, error)) return Utf8(beside);
    return "locale";
}

}  // namespace velmora
