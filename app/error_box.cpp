#include "app/error_box.h"

#include <cstdio>

#include "app/platform/platform.h"
#include "i18n/translate.h"

namespace velmora {

void ShowErrorBox(Platform& platform, SDL_Window* owner, const std::string& message) {
    std::fprintf(stderr, "Velmora: %s\n", message.c_str());
    platform.ShowBox(owner, "Velmora", message);
}

void ShowApplicationError(Platform& platform, const std::string& errorClass,
                          const std::string& message) {
    const std::string text = "Exception " + errorClass + ": " + message;
    // TRANSLATORS: the caption of the box shown when the program cannot start.
    const char* caption = Tr("Application Error");
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    platform.ShowBox(nullptr, caption, text);
}

}  // namespace velmora
