#pragma once

#include <string>
#include <string_view>

#include "app/store/format_text.h"
#include "i18n/translate.h"

namespace velmora {

// How the messages join a name and what is wrong with it. Each language writes that
// separator its own way (French puts a space before the colon), so it is a text to translate.
inline constexpr const char* ReasonJoinText = TrNoop(
    // TRANSLATORS: a name and, after the separator, what is wrong with it or what was done:
    // "~/.config/Korvelt/Velmora.reg: is a folder, not a regular file", "velmora: unknown
    // option '-x'", "Failed to set data for 'HiScore': <file>: <reason>". Keep both %s and
    // their order; write the separator as your language does (French "%s : %s").
    "%s: %s");

// "<subject>: <reason>" with the separator of the player's language.
inline std::string WithReason(std::string_view subject, std::string_view reason) {
    return FormatText(Tr(ReasonJoinText), {subject, reason});
}

// A line of the program's on standard error: "Velmora: <message>", the separator as above.
inline std::string ProgramLine(std::string_view message) {
    return WithReason("Velmora", message);
}

}  // namespace velmora
