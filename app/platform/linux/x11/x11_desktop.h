#pragma once

#include <X11/Xlib.h>

#include "app/platform/sdl_desktop.h"

namespace velmora {

// An X11 server and whatever window manager runs on it (or none): the window's place as the
// server has it, the desktop's Xft.dpi scale, a full-screen window covering its monitor with
// no window manager to size it, and a mapping anew for a manager that moves no mapped window.
class X11Desktop final : public SdlDesktop {
  public:
    // A window SDL made on its X11 driver.
    explicit X11Desktop(SDL_Window* window);

    bool PlacesWindows() const override { return display_ != nullptr; }
    void ClientPosition(int& x, int& y) const override;
    int Scale() const override;
    void CoverMonitor() override;
    bool MapAgainShifted(int dx, int dy) override;

  private:
    // Whether a window manager says it runs (_NET_SUPPORTING_WM_CHECK on the root).
    bool WindowManagerRuns() const;

    Display* display_ = nullptr;
    Window windowId_ = 0;
};

}  // namespace velmora
