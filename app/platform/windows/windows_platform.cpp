/*
 * Supplies the Windows build's Platform: one static WindowsPlatform, a Win32Desktop when SDL runs
 * its native Windows driver and the SdlPlatform desktop otherwise, and error boxes shown with
 * MessageBoxW.
 */
#include "app/platform/windows/windows_platform.h"

#include <SDL_syswm.h>
#include <windows.h>

#include "app/platform/windows/win32_desktop.h"
#include "app/platform/windows/wide_text.h"

namespace velmora {
namespace {

// Null, which gives a box without owner, when there is no window or SDL cannot report its handle;
// SDL_VERSION must fill info.version before the query.
HWND WindowOf(SDL_Window* window) {
    if (window == nullptr) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return nullptr;
    return info.info.win.window;
}

}  // namespace

Platform& ThisPlatform() {
    // A function-local static: built on the first call and shared by all later ones.
    static WindowsPlatform platform;
    return platform;
}

std::unique_ptr<Desktop> WindowsPlatform::DesktopFor(SDL_Window* window) {
    // SDL's own driver is the shell; its offscreen and dummy drivers have none.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcasecmp(driver, "windows") == 0) {
        return std::make_unique<Win32Desktop>(window);
    }
    return SdlPlatform::DesktopFor(window);
}

void WindowsPlatform::ShowBox(SDL_Window* owner, const std::string& caption,
                              const std::string& text) {
    MessageBoxW(WindowOf(owner), Wide(text).c_str(), Wide(caption).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace velmora
