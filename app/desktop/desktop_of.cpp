/*
 * Picks the Desktop implementation that matches SDL's current video driver, using the generic SDL
 * one for any other driver.
 */
#include "app/desktop/desktop.h"

#include "app/desktop/sdl_desktop.h"
#include "app/desktop/wayland/wayland_desktop.h"
#include "app/desktop/x11/x11_desktop.h"

namespace velmora {

std::unique_ptr<Desktop> DesktopOf(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const auto is = [driver](const char* name) {
        // A null driver name matches no name, so it gets the SDL desktop.
        return driver != nullptr && SDL_strcasecmp(driver, name) == 0;
    };
    if (is("x11")) return std::make_unique<X11Desktop>(window);
    if (is("wayland")) return std::make_unique<WaylandDesktop>(window);
    return std::make_unique<SdlDesktop>(window);
}

}  // namespace velmora
