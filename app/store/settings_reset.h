#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// Every value the game keeps in its settings key: what a reset removes.
std::span<const std::string_view> GameSettingsValues();

// The settings file's text without the lines of the named values in the key `keyPath`
// (every form of such a line, well-formed or not, and a byte list's continuation lines);
// every other line, other sections' values and lines nobody knows included, is kept byte for
// byte. `removed` counts the values taken out.
std::string WithoutValues(std::string_view text, std::string_view keyPath,
                          std::span<const std::string_view> names, int& removed);

struct SettingsResetResult {
    enum class Status {
        Removed,        // the file was rewritten without the game's values
        NothingStored,  // no file, or a file that held none of them; nothing was written
        Failed,         // the file could not be read, understood or rewritten; left as it was
    };
    Status status = Status::Failed;
    int removed = 0;
    std::string message;  // one line for the player, naming the file
};

// Removes the game's values from the settings file `file`, asking nothing, under the same
// lock and atomic replacement as every save, so a running copy's save is not torn by it.
// The file stays (with the key's header and every line the game does not know); the next
// start finds no values and begins as a first start would.
SettingsResetResult ResetSettings(const std::filesystem::path& file);

}  // namespace velmora
