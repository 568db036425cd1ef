#include "media/display/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "game/screen_geometry.h"
#include "i18n/translate.h"
#include "media/display/display_errors.h"
#include "media/display/frame_scaler.h"

namespace velmora {
namespace {

// The screen mode asked for in full screen: one screen pixel per frame pixel.
constexpr int ModeWidth = SurfaceWidth;
constexpr int ModeHeight = SurfaceHeight;
constexpr int ModeBits = 16;
// More changed rectangles than this are sent as the bounds of all.
constexpr int MaxRects = 64;

SDL_Window* Sdl(NativeWindow* window) {
    return reinterpret_cast<SDL_Window*>(window);
}

// The best 800 x 600 mode of the window's display: the 16 bits live in the back surface,
// since today's displays offer no 16-bit modes.
bool FindMode(SDL_Window* window, SDL_DisplayMode& found) {
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) return false;
    const int count = SDL_GetNumDisplayModes(display);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        if (mode.w != ModeWidth || mode.h != ModeHeight) continue;
        // Modes come sorted best first.
        if (!any) found = mode;
        any = true;
    }
    return any;
}

void FillBlack(SDL_Surface* surface, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const SDL_Rect rect{x, y, w, h};
    SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

void ThrowModeFails() {
    char message[256];
    std::snprintf(message, sizeof message, Tr("Display mode cannot be changed (%dx%d %dbit)"),
                  ModeWidth, ModeHeight, ModeBits);
    throw EDXDrawError(message);
}

bool HasExactMode(NativeWindow* window) {
    SDL_DisplayMode mode;
    return window != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0 && FindMode(Sdl(window), mode);
}

bool FullScreenAvailable(NativeWindow* window) {
    SDL_Window* sdl = Sdl(window);
    if (sdl == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const int display = SDL_GetWindowDisplayIndex(sdl);
    if (display < 0) return false;
    SDL_DisplayMode mode;
    return FindMode(sdl, mode) || SDL_GetDesktopDisplayMode(display, &mode) == 0;
}

void WindowPresenter::Open(bool fullScreen) {
    SDL_Window* window = Sdl(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || window == nullptr) {
        // TRANSLATORS: the game's video output cannot start (SDL's video system or the window
        // is missing), so nothing can be drawn. "DirectDraw" is an old name of that drawing
        // layer which no player of this build has: say what it means ("the graphics output
        // cannot be started") rather than keeping the name.
        throw EDirectDrawError(Tr("DirectDraw cannot be initialized"));
    }
    open_ = true;
    fullScreen_ = fullScreen;
    exclusive_ = false;
    scaler_ = FrameScaler{};
    if (fullScreen) {
        SDL_DisplayMode mode;
        if (modeSwitchAllowed_ && FindMode(window, mode)) {
            exclusive_ = true;
            if (SDL_SetWindowDisplayMode(window, &mode) != 0) ThrowModeFails();
            if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) ThrowModeFails();
        } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            ThrowModeFails();
        }
    }
    if (SDL_GetWindowSurface(window) == nullptr)
        throw EDXDrawError(Tr("Primary Surface cannot be made"));
}

void WindowPresenter::Close() {
    if (!open_) return;
    if (fullScreen_ && window_ != nullptr) SDL_SetWindowFullscreen(Sdl(window_), 0);
    open_ = false;
    fullScreen_ = false;
    exclusive_ = false;
    scaler_ = FrameScaler{};
}

bool WindowPresenter::ShowWhole(const uint32_t* frame, int left, int top) {
    SDL_Window* window = Sdl(window_);
    if (!open_ || window == nullptr) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    Place(surface->w, surface->h, left, top);
    const FramePlacement& at = scaler_.At();
    const bool fitted = fullScreen_ || area_.width > 0;
    // Black around the frame, within the screen or the window's area.
    const SDL_Rect around = fullScreen_
                                ? SDL_Rect{0, 0, surface->w, surface->h}
                                : SDL_Rect{area_.left, area_.top, area_.width, area_.height};
    if (fitted) {
        FillBlack(surface, around.x, around.y, around.w, at.top - around.y);
        FillBlack(surface, around.x, at.top + at.height, around.w,
                  around.y + around.h - at.top - at.height);
        FillBlack(surface, around.x, at.top, at.left - around.x, at.height);
        FillBlack(surface, at.left + at.width, at.top, around.x + around.w - at.left - at.width,
                  at.height);
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // Only the part of the frame inside the window is painted.
    const SDL_Rect placed{at.left, at.top, at.width, at.height};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect visible{0, 0, 0, 0};
    const bool any = SDL_IntersectRect(&placed, &whole, &visible) == SDL_TRUE;
    if (any)
        scaler_.Draw(frame, surface, visible.x, visible.y, visible.x + visible.w,
                     visible.y + visible.h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (fullScreen_) {
        SDL_UpdateWindowSurface(window);
    } else if (fitted) {
        SDL_Rect sent{0, 0, 0, 0};
        if (SDL_IntersectRect(&around, &whole, &sent) == SDL_TRUE) {
            SDL_UpdateWindowSurfaceRects(window, &sent, 1);
        }
    } else if (any) {
        SDL_UpdateWindowSurfaceRects(window, &visible, 1);
    }
    return true;
}

bool WindowPresenter::Show(const uint32_t* frame, std::span<const FrameRect> areas, int left,
                           int top) {
    SDL_Window* window = Sdl(window_);
    if (!open_ || window == nullptr) return false;
    if (areas.empty()) return true;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    // A new place (the window or screen changed size) needs the whole frame and its border.
    if (Place(surface->w, surface->h, left, top)) return ShowWhole(frame, left, top);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;

    // Each rectangle mapped to the screen and clipped, drawn, and sent alone; a list longer
    // than the one kept here is sent as the bounds of all.
    SDL_Rect sent[MaxRects];
    SDL_Rect bounds{0, 0, 0, 0};
    int count = 0;
    for (const FrameRect& r : areas) {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        if (!scaler_.MapRect(r, x0, y0, x1, y1)) continue;
        scaler_.Draw(frame, surface, x0, y0, x1, y1);
        const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        if (count == 0) {
            bounds = rect;
        } else {
            SDL_UnionRect(&bounds, &rect, &bounds);
        }
        if (count < MaxRects) sent[count] = rect;
        ++count;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (count > MaxRects) {
        SDL_UpdateWindowSurfaceRects(window, &bounds, 1);
    } else if (count > 0) {
        SDL_UpdateWindowSurfaceRects(window, sent, count);
    }
    return true;
}

void WindowPresenter::ToFrame(int clientX, int clientY, int& x, int& y) const {
    scaler_.ToFrame(clientX, clientY, x, y);
}

bool WindowPresenter::Place(int surfaceW, int surfaceH, int left, int top) {
    constexpr int frameW = SurfaceWidth;
    constexpr int frameH = SurfaceHeight;
    FramePlacement p;
    if (fullScreen_) {
        p = FitCentred(surfaceW, surfaceH, frameW, frameH);
    } else if (area_.width > 0) {
        p = FitCentred(area_.width, area_.height, frameW, frameH);
        p.surfaceW = surfaceW;
        p.surfaceH = surfaceH;
        p.left += area_.left;
        p.top += area_.top;
    } else {
        p = FramePlacement{surfaceW,     surfaceH,    frameW,         frameH,
                           left * zoom_, top * zoom_, frameW * zoom_, frameH * zoom_};
    }
    return scaler_.Place(p);
}

}  // namespace velmora
