#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/error_box.h"
#include "app/error_box_child.h"
#include "i18n/translate.h"
#include "i18n/wide_text_win32.h"

namespace velmora {
namespace {

HWND WindowOf(SDL_Window* window) {
    if (window == nullptr) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return nullptr;
    return info.info.win.window;
}

// The system's message box with the error icon; it waits until the player dismisses it.
void ShowBox(HWND owner, const std::string& caption, const std::string& message) {
    MessageBoxW(owner, Wide(message).c_str(), Wide(caption).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace

void ShowErrorBox(SDL_Window* owner, const std::string& message) {
    std::fprintf(stderr, "Velmora: %s\n", message.c_str());
    ShowBox(WindowOf(owner), "Velmora", message);
}

void ShowApplicationError(const std::string& errorClass, const std::string& message) {
    const std::string text = "Exception " + errorClass + ": " + message;
    // TRANSLATORS: the caption of the box shown when the program cannot start.
    const char* caption = Tr("Application Error");
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    ShowBox(nullptr, caption, text);
}

// Windows shows its boxes in the program itself: there is no child process to be.
int RunAsErrorBox(int, char**) {
    return -1;
}

}  // namespace velmora
