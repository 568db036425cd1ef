#pragma once

// Only the application includes this: it hands its SDL window to the display.

#include <SDL.h>

#include "media/display/dxdraw.h"

namespace velmora {

// Presents into the window from the next InitDisplay on; the window must outlive the
// display. How the window's surface reaches the screen is the platform's to prepare first.
inline void AttachSdlWindow(TDXDraw& display, SDL_Window* window) {
    display.AttachWindow(reinterpret_cast<NativeWindow*>(window));
}

}  // namespace velmora
