#pragma once

// Only the application includes this: it hands its SDL window to the display.

#include <SDL.h>

#include "media/display/dxdraw.h"

namespace velmora {

// Presents into the window from the next InitDisplay on; the window must outlive the
// display. Sets the framebuffer hint so that no GL context is made for the window surface.
inline void AttachSdlWindow(TDXDraw& display, SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    display.AttachWindow(reinterpret_cast<NativeWindow*>(window));
}

}  // namespace velmora
