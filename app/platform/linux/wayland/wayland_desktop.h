#pragma once

#include "app/platform/sdl_desktop.h"

namespace velmora {

// A Wayland compositor: it places windows itself and tells no client where they stand, its
// output's scale shows in the window's pixel density, it switches no mode for a client, and
// no client moves its pointer.
class WaylandDesktop final : public SdlDesktop {
  public:
    explicit WaylandDesktop(SDL_Window* window);

    int Scale() const override;
    bool SwitchesModes() const override { return false; }
    void FixClientSize(int w, int h) override;
    void WindowShown() override;

  private:
    int fixedW_ = 0;
    int fixedH_ = 0;
};

}  // namespace velmora
