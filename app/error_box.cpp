#include "app/error_box.h"

#include <SDL.h>

#include <cstdio>

#include "i18n/translate.h"

namespace velmora {

void ShowErrorBox(SDL_Window* owner, const std::string& message) {
    std::fprintf(stderr, "Velmora: %s\n", message.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velmora", message.c_str(), owner);
}

void ShowApplicationError(const std::string& errorClass, const std::string& message) {
    const std::string text = "Exception " + errorClass + ": " + message;
    // TRANSLATORS: the caption of the box shown when the program cannot start.
    const char* caption = Tr("Application Error");
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text.c_str(), nullptr);
}

}  // namespace velmora
