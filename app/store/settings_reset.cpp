#include "app/store/settings_reset.h"

#include <array>
#include <cstdint>
#include <optional>

#include "app/store/file_registry.h"
#include "app/store/format_text.h"
#include "app/store/locked_file.h"
#include "app/store/registry_text.h"
#include "app/store/settings_key.h"
#include "i18n/translate.h"

namespace velmora {
namespace {

constexpr std::array<std::string_view, 5> GameValues = {HiScoreValue, SoundValue, WinLeftValue,
                                                        WinTopValue, ZoomValue};

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::span<const std::string_view> GameSettingsValues() {
    return GameValues;
}

std::string WithoutValues(std::string_view text, std::string_view keyPath,
                          std::span<const std::string_view> names, int& removed) {
    // The game's own reading: what it reads as one of these values goes, in whatever form,
    // line end and encoding it came; what it cannot read is no value and stays.
    RegistryText key = RegistryText::Parse(text, keyPath);
    removed = 0;
    // Taking a line out can make a broken byte list above it whole with the lines below; the
    // text is read again until none of the values is left.
    for (int taken = key.Remove(names); taken > 0; taken = key.Remove(names)) {
        removed += taken;
        key = RegistryText::Parse(key.Serialize(), keyPath);
    }
    return removed == 0 ? std::string(text) : key.Serialize();
}

SettingsResetResult ResetSettings(const std::filesystem::path& file) {
    SettingsResetResult result;
    if (file.empty()) {
        result.status = SettingsResetResult::Status::NothingStored;
        result.message = Tr(NoHomeFolderText);
        return result;
    }
    const std::string name = file.string();
    bool read = false;  // the rewrite saw the file (a file over the limit is not read)
    bool notText = false;
    FileFailure failure;
    const UpdateStatus status = UpdateFileLocked(
        file, SettingsFileLimit,
        [&](std::string_view current) -> std::optional<std::string> {
            read = true;
            if (!LooksLikeText(Bytes(current))) {
                notText = true;
                return std::nullopt;
            }
            std::string rest = WithoutValues(current, SettingsKey, GameValues, result.removed);
            if (result.removed == 0) return std::nullopt;
            return rest;
        },
        failure);
    // Each message a whole sentence with the file in place of %s, for the translations.
    switch (status) {
        case UpdateStatus::Written:
            result.status = SettingsResetResult::Status::Removed;
            result.message =
                FormatText(Tr(TrNoop("The stored settings were removed from '%s'.")), {name});
            break;
        case UpdateStatus::Missing:
            result.status = SettingsResetResult::Status::NothingStored;
            result.message =
                FormatText(Tr(TrNoop("No settings are stored: '%s' does not exist.")), {name});
            break;
        case UpdateStatus::Refused:
            if (!read) {
                result.message = FormatText(
                    Tr(TrNoop("The settings file '%s' is too large to be one; left alone.")),
                    {name});
            } else if (notText) {
                result.message = FormatText(
                    Tr(TrNoop("The settings file '%s' is not a text file; left alone.")), {name});
            } else {
                result.status = SettingsResetResult::Status::NothingStored;
                result.message = FormatText(Tr(TrNoop("No settings are stored in '%s'.")), {name});
            }
            break;
        default:  // the system refused, or the lock stayed taken; the cause names the file
            result.message = FormatText(
                Tr(TrNoop("The settings file cannot be rewritten (%s); left as it was.")),
                {failure.Text()});
            break;
    }
    return result;
}

}  // namespace velmora
