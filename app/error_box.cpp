#include "app/error_box.h"

#include <cstdio>

#include "app/platform/platform.h"
#include "app/store/format_text.h"
#include "app/store/reason_text.h"
#include "i18n/translate.h"

namespace velmora {

void ShowErrorBox(Platform& platform, SDL_Window* owner, const std::string& message) {
    std::fprintf(stderr, "%s\n", ProgramLine(message).c_str());
    platform.ShowBox(owner, "Velmora", message);
}

std::string ApplicationErrorText(const std::string& errorClass, const std::string& message) {
    return FormatText(
        // TRANSLATORS: the text of the "Application Error" box: %1$s is the error's class as
        // the program names it (EDXSoundError, Exception), kept as it is; %2$s is its message.
        // Translate the word "Exception" around them.
        Tr("Exception %s: %s"), {errorClass, message});
}

void ShowApplicationError(Platform& platform, const std::string& errorClass,
                          const std::string& message) {
    const std::string text = ApplicationErrorText(errorClass, message);
    // TRANSLATORS: the caption of the box shown when the program cannot start.
    const char* caption = Tr("Application Error");
    std::fprintf(stderr, "%s\n", WithReason(caption, text).c_str());
    platform.ShowBox(nullptr, caption, text);
}

}  // namespace velmora
