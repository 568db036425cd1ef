#pragma once

#include "app/platform/sdl_desktop.h"

namespace velmora {

// The Windows shell: it places windows where asked and tells where they stand, draws the
// frame around the client area itself (its size read from the window's own rectangles), takes
// a full-screen window to its monitor without help, and names its scale in each monitor's DPI
// (the program is per-monitor DPI aware through its manifest).
class Win32Desktop final : public SdlDesktop {
  public:
    explicit Win32Desktop(SDL_Window* window) : SdlDesktop(window) {}

    bool PlacesWindows() const override { return true; }
    FrameBorders Borders() const override;
    int Scale() const override;
};

}  // namespace velmora
