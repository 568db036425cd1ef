#pragma once

#include "app/platform/desktop.h"

namespace velmora {

// A desktop known only through SDL's portable calls: what SDL's offscreen and dummy drivers
// give, and the common ground the desktops of their own build on.
class SdlDesktop : public Desktop {
  public:
    explicit SdlDesktop(SDL_Window* window) : window_(window) {}

    bool PlacesWindows() const override { return false; }
    void ClientPosition(int& x, int& y) const override;
    FrameBorders Borders() const override;
    std::vector<ScreenArea> Monitors() const override;
    int Scale() const override { return 0; }
    bool SwitchesModes() const override { return true; }
    void CoverMonitor() override {}
    bool MapAgainShifted(int, int) override { return false; }
    void HidePointer() override;
    void ShowPointer() override;
    void PointerMoved() override {}
    void FixClientSize(int, int) override {}
    void WindowShown() override {}
    void WindowClosing() override { closing_ = true; }

  protected:
    SDL_Window* window_;
    bool closing_ = false;
};

}  // namespace velmora
