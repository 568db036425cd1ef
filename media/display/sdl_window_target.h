#pragma once

// Only the application includes this: it hands its SDL window to the display.

#include <SDL.h>

#include "media/display/dxdraw.h"

namespace velmora {

// Presents into the window from the next InitDisplay on; the window must outlive the
// display. Call after SDL's video is up: the way the window's surface is made depends on
// the driver. X11 gives a plain framebuffer with no GL context, the cheapest way there.
// Other drivers (Wayland) have no plain framebuffer: SDL backs the window's surface with
// an accelerated renderer instead, and the surface calls work as before.
inline void AttachSdlWindow(TDXDraw& display, SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool x11 = driver != nullptr && SDL_strcmp(driver, "x11") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, x11 ? "0" : "1");
    display.AttachWindow(reinterpret_cast<NativeWindow*>(window));
}

}  // namespace velmora
