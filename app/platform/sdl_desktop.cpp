/*
 * Answers the Desktop questions only through SDL's portable calls on the window it holds.
 */
#include "app/platform/sdl_desktop.h"

namespace velmora {

void SdlDesktop::ClientPosition(int& x, int& y) const {
    SDL_GetWindowPosition(window_, &x, &y);
}

FrameBorders SdlDesktop::Borders() const {
    FrameBorders b;
    // Any failure gives all-zero borders rather than partly filled ones.
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

std::vector<ScreenArea> SdlDesktop::Monitors() const {
    std::vector<ScreenArea> monitors;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        // Prefers the usable area, without panels, and falls back to the full bounds. A monitor
        // that neither call gives is left out of the list.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) {
            monitors.push_back(ScreenArea{r.x, r.y, r.w, r.h});
        }
    }
    return monitors;
}

void SdlDesktop::HidePointer() {
    SDL_ShowCursor(SDL_DISABLE);
}

void SdlDesktop::ShowPointer() {
    SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace velmora
