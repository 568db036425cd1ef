#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/store/format_text.h"
#include "app/store/reason_text.h"
#include "i18n/translate.h"

namespace velmora {

// The store's stated texts, each a format string with the value's name in place of %s, kept
// apart so that each can be translated as a whole. They are the English message ids; the
// factories below look up the player's language.
inline constexpr const char* InvalidDataTypeText = TrNoop(
    // TRANSLATORS: %s is a stored value's name (HiScore, Sound...), kept as it is; the
    // settings file follows after a colon.
    "Invalid data type for '%s'");
inline constexpr const char* GetDataFailedText = TrNoop(
    // TRANSLATORS: %s is a stored value's name, kept as it is; the settings file follows
    // after a colon. "Get" is reading the value from the file.
    "Failed to get data for '%s'");
inline constexpr const char* SetDataFailedText = TrNoop(
    // TRANSLATORS: %s is a stored value's name, kept as it is; the settings file and the
    // reason follow after a colon. "Set" is writing the value into the file.
    "Failed to set data for '%s'");

// The one error of the settings store. `what()` is the text shown to the player: the stated
// text and, when the cause is known, ": " and the cause ("<file>: <reason>"). `detail()` is
// the cause alone, by which the same problem is told apart from another.
class ERegistryException : public std::runtime_error {
  public:
    explicit ERegistryException(const std::string& message, std::string detail = {})
        : std::runtime_error(detail.empty() ? message : WithReason(message, detail)),
          detail_(std::move(detail)) {}

    const std::string& detail() const noexcept { return detail_; }

    // The three messages, with the value's name in place, in the player's language. A read
    // error names the file it was read from (`file`, as messages show paths) after the
    // stated text; it is a problem of that one value, not of the file, so it carries no
    // cause: another value's read error is another problem, told too.
    static ERegistryException InvalidDataType(std::string_view name, std::string_view file = {}) {
        return ERegistryException(InPlace(FormatWithName(Tr(InvalidDataTypeText), name), file));
    }
    static ERegistryException GetDataFailed(std::string_view name, std::string_view file = {}) {
        return ERegistryException(InPlace(FormatWithName(Tr(GetDataFailedText), name), file));
    }
    static ERegistryException SetDataFailed(std::string_view name, std::string detail = {}) {
        return ERegistryException(FormatWithName(Tr(SetDataFailedText), name), std::move(detail));
    }

  private:
    static std::string InPlace(std::string stated, std::string_view file) {
        return file.empty() ? stated : WithReason(stated, file);
    }

    std::string detail_;
};

}  // namespace velmora
