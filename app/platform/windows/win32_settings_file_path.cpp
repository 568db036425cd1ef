#include <cstdlib>
#include <filesystem>

#include "app/store/settings_file_path.h"

namespace velmora {

// Windows keeps the settings in the registry; this names where the game's own files for the
// user lie beside them (the game controllers' mappings): %APPDATA%\Korvelt. Empty when
// APPDATA is unset.
std::filesystem::path SettingsFilePath() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0') return {};
    return std::filesystem::path(appData) / L"Korvelt" / L"Velmora.reg";
}

}  // namespace velmora
