#pragma once

#include "app/platform/sdl_desktop.h"

namespace velmora {

// A Wayland compositor: it places windows itself and tells no client where they stand, its
// output's scale shows in the window's pixel density, and its pointer is set again only
// once the pointer is over the window.
class WaylandDesktop final : public SdlDesktop {
  public:
    explicit WaylandDesktop(SDL_Window* window) : SdlDesktop(window) {}

    int Scale() const override;
    void ShowPointer() override;
    void PointerMoved() override;
    void FixClientSize(int w, int h) override;
    void WindowShown() override;

  private:
    int fixedW_ = 0;
    int fixedH_ = 0;
    bool pointerDue_ = false;
};

}  // namespace velmora
