#include "i18n/language_start.h"

#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <system_error>

#include "i18n/translate.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// How many folders above the executable a build tree's top may lie (build/app/velmora,
// build/tools/replay/velmora-replay, build/tests/render/...).
constexpr int BuildTreeDepth = 4;

}  // namespace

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

LanguageStart StartLanguage(const std::string& executable) {
    LanguageStart start;
    // A locale named in the environment but not installed leaves the C locale in place, and
    // gettext then shows every text in English, as every desktop program does on that system.
    start.LocaleMissing = std::setlocale(LC_MESSAGES, "") == nullptr;
    start.CatalogueFolder = CatalogueFolderFor(executable);
    bindtextdomain(TextDomain, start.CatalogueFolder.c_str());
    // The catalogues are UTF-8 and the text engine draws UTF-8, whatever the character set of
    // the locale's ctype category (left at "C").
    bind_textdomain_codeset(TextDomain, "UTF-8");
    textdomain(TextDomain);
    return start;
}

}  // namespace velmora
