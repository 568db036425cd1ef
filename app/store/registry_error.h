#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

// The store's stated texts, each a format string with the value's name in place of %s, kept
// apart so that each can be translated as a whole.
inline constexpr const char* InvalidDataTypeText = "Invalid data type for '%s'";
inline constexpr const char* GetDataFailedText = "Failed to get data for '%s'";
inline constexpr const char* SetDataFailedText = "Failed to set data for '%s'";

// `format` with its one "%s" replaced by `name`.
inline std::string FormatWithName(std::string_view format, std::string_view name) {
    std::string text(format);
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    return text;
}

// The one error of the settings store. `what()` is the text shown to the player: the stated
// text and, when the cause is known, ": " and the cause ("<file>: <reason>"). `detail()` is
// the cause alone, by which the same problem is told apart from another.
class ERegistryException : public std::runtime_error {
  public:
    explicit ERegistryException(const std::string& message, std::string detail = {})
        : std::runtime_error(detail.empty() ? message : message + ": " + detail),
          detail_(std::move(detail)) {}

    const std::string& detail() const noexcept { return detail_; }

    // The three messages, with the value's name in place.
    static ERegistryException InvalidDataType(std::string_view name) {
        return ERegistryException(FormatWithName(InvalidDataTypeText, name));
    }
    static ERegistryException GetDataFailed(std::string_view name) {
        return ERegistryException(FormatWithName(GetDataFailedText, name));
    }
    static ERegistryException SetDataFailed(std::string_view name, std::string detail = {}) {
        return ERegistryException(FormatWithName(SetDataFailedText, name), std::move(detail));
    }

  private:
    std::string detail_;
};

}  // namespace velmora
