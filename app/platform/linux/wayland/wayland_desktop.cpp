#include "app/platform/linux/wayland/wayland_desktop.h"

#include "app/platform/linux/gdk_scale.h"

namespace velmora {

WaylandDesktop::WaylandDesktop(SDL_Window* window) : SdlDesktop(window) {
    // A Wayland client cannot move the pointer. SDL puts it back where it was after each
    // change of full screen, and does it here by locking the pointer in place whenever the
    // pointer is hidden; showing the pointer again undoes that lock, and SDL 2.26 then
    // destroys a relative pointer it no longer holds (after the lock was undone once, or was
    // never made) and ends the program (under mutter, the second time the game goes full
    // screen). The game never moves the pointer itself, so that emulation is switched off.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
}

int WaylandDesktop::Scale() const {
    if (const int scale = GdkScale(); scale >= 1) return scale;
    // The output's scale shows as the window's pixels per point where SDL draws at full
    // density; where the compositor enlarges the window itself the two are equal.
    int w = 0;
    int h = 0;
    int pixelW = 0;
    int pixelH = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
    return w > 0 ? pixelW / w : 0;
}

void WaylandDesktop::FixClientSize(int w, int h) {
    fixedW_ = w;
    fixedH_ = h;
    // A tiling compositor floats a toplevel whose least and largest sizes are equal. SDL
    // refuses a least size above the largest, so a window that grows moves its largest first.
    int minW = 0;
    int minH = 0;
    SDL_GetWindowMinimumSize(window_, &minW, &minH);
    if (w >= minW && h >= minH) {
        SDL_SetWindowMaximumSize(window_, w, h);
        SDL_SetWindowMinimumSize(window_, w, h);
    } else {
        SDL_SetWindowMinimumSize(window_, w, h);
        SDL_SetWindowMaximumSize(window_, w, h);
    }
}

void WaylandDesktop::WindowShown() {
    // SDL makes the toplevel only when the window is shown, and drops sizes asked before.
    if (fixedW_ > 0) FixClientSize(fixedW_, fixedH_);
}

}  // namespace velmora
