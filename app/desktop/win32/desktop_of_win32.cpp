#include "app/desktop/desktop.h"
#include "app/desktop/win32/win32_desktop.h"

namespace velmora {

// On Windows SDL's own driver is the shell; its offscreen and dummy drivers have none.
std::unique_ptr<Desktop> DesktopOf(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcasecmp(driver, "windows") == 0) {
        return std::make_unique<Win32Desktop>(window);
    }
    return std::make_unique<SdlDesktop>(window);
}

}  // namespace velmora
