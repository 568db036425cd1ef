#include "app/error_box.h"

#include <SDL.h>

#include <cstdio>

namespace velmora {

void ShowErrorBox(SDL_Window* owner, const std::string& message) {
    std::fprintf(stderr, "Velmora: %s\n", message.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velmora", message.c_str(), owner);
}

void ShowApplicationError(const std::string& errorClass, const std::string& message) {
    const std::string text = "Exception " + errorClass + ": " + message;
    std::fprintf(stderr, "Application Error: %s\n", text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Application Error", text.c_str(), nullptr);
}

}  // namespace velmora
