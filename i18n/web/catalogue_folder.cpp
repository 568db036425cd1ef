#include "i18n/language_start.h"
#include "i18n/web/data_folder.h"

namespace velmora {

// The program has no file of its own in the browser: the catalogues come with its data.
std::string RunningProgramPath() {
    return {};
}

std::string CatalogueFolderFor(const std::string&) {
    return WebDataFolder() + "locale";
}

}  // namespace velmora
