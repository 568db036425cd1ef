#pragma once

#include <string>

struct SDL_Window;

namespace velmora {

// The application's error box: error icon, caption "Velmora", the error's text. It waits
// until the player dismisses it.
void ShowErrorBox(SDL_Window* owner, const std::string& message);

// The box for an error that ends the program before the window exists: titled
// "Application Error", naming the error class and its message.
void ShowApplicationError(const std::string& errorClass, const std::string& message);

}  // namespace velmora
