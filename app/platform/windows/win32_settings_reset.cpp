/*
 * Lists the game's stored values and deletes them from its settings key below HKEY_CURRENT_USER.
 * ResetSettings opens the key with set-value access only, deletes each value named by
 * GameSettingsValues, counts the deletions and treats an already-missing value as nothing to do;
 * the first other error stops it with the system's text.
 */
#include <windows.h>

#include <array>
#include <string>

#include "app/platform/windows/win32_registry.h"
#include "app/store/settings_key.h"
#include "app/store/settings_reset.h"

namespace velmora {

std::span<const std::string_view> GameSettingsValues() {
    // The span points into a function-static array, so it stays valid after the call returns.
    static constexpr std::array<std::string_view, 5> values = {
        HiScoreValue, SoundValue, WinLeftValue, WinTopValue, ZoomValue};
    return values;
}

// Removes the game's values from its registry key (the file stands for nothing on Windows).
SettingsResetResult ResetSettings(const std::filesystem::path& /*file*/) {
    SettingsResetResult result;
    // SettingsKey's first character serves as the separator: it joins the root name here and is
    // cut off below to make the relative path.
    const std::string shown = "HKEY_CURRENT_USER" + std::string(SettingsKey);
    HKEY key = nullptr;
    const std::wstring path = std::filesystem::path(std::string(SettingsKey.substr(1))).wstring();
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, &key);
    // No key at all means nothing was ever stored: nothing is deleted.
    if (status == ERROR_FILE_NOT_FOUND) {
        result.status = SettingsResetResult::Status::NothingStored;
        result.message = shown + ": nothing stored";
        return result;
    }
    if (status != ERROR_SUCCESS) {
        result.message = shown + ": " + SystemErrorText(status);
        return result;
    }
    for (const std::string_view name : GameSettingsValues()) {
        const std::wstring wide = std::filesystem::path(std::string(name)).wstring();
        status = RegDeleteValueW(key, wide.c_str());
        if (status == ERROR_SUCCESS) {
            ++result.removed;
        } else if (status != ERROR_FILE_NOT_FOUND) {
            RegCloseKey(key);
            result.status = SettingsResetResult::Status::Failed;
            result.message = shown + ": " + SystemErrorText(status);
            return result;
        }
    }
    RegCloseKey(key);
    // With two of the five values present, removed is 2, status Removed and the message ends ": 2
    // values removed".
    result.status = result.removed > 0 ? SettingsResetResult::Status::Removed
                                       : SettingsResetResult::Status::NothingStored;
    result.message = shown + ": " + std::to_string(result.removed) + " values removed";
    return result;
}

}  // namespace velmora
