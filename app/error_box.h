#pragma once

#include <string>

struct SDL_Window;

namespace velmora {

class Platform;

// The application's error box: error icon, caption "Velmora", the error's text, also written
// on standard error. It waits until the player dismisses it.
void ShowErrorBox(Platform& platform, SDL_Window* owner, const std::string& message);

// The text of that box: the error class (as the program names it) and its message, in the
// player's language.
std::string ApplicationErrorText(const std::string& errorClass, const std::string& message);

// The box for an error that ends the program before the window exists: titled
// "Application Error", naming the error class and its message.
void ShowApplicationError(Platform& platform, const std::string& errorClass,
                          const std::string& message);

}  // namespace velmora
