#include "media/display/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "media/display/display_errors.h"

namespace velmora {
namespace {

constexpr int ModeWidth = 800;
constexpr int ModeHeight = 600;
constexpr int ModeBits = 16;

SDL_Window* Sdl(NativeWindow* window) {
    return reinterpret_cast<SDL_Window*>(window);
}

[[noreturn]] void ModeFails() {
    char message[64];
    std::snprintf(message, sizeof message, "Display mode cannot be changed (%dx%d %dbit)",
                  ModeWidth, ModeHeight, ModeBits);
    throw EDXDrawError(message);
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

void CopyRows(const uint32_t* from, int fromPitchPixels, SDL_Surface* to, int x, int y, int w,
              int h) {
    auto* dst = static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch +
                static_cast<ptrdiff_t>(x) * to->format->BytesPerPixel;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, from, fromPitchPixels * 4, to->format->format,
                      dst, to->pitch);
}

}  // namespace

void WindowPresenter::Open(bool fullScreen) {
    SDL_Window* window = Sdl(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || window == nullptr) {
        throw EDirectDrawError("DirectDraw cannot be initialized");
    }
    open_ = true;
    fullScreen_ = fullScreen;
    if (fullScreen) {
        SDL_DisplayMode mode;
        if (!FindMode(window, mode)) ModeFails();
        if (SDL_SetWindowDisplayMode(window, &mode) != 0) ModeFails();
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) ModeFails();
    }
    if (SDL_GetWindowSurface(window) == nullptr)
        throw EDXDrawError("Primary Surface cannot be made");
}

void WindowPresenter::Close() {
    if (!open_) return;
    if (fullScreen_ && window_ != nullptr) SDL_SetWindowFullscreen(Sdl(window_), 0);
    open_ = false;
    fullScreen_ = false;
    scale_ = 1;
    offsetX_ = 0;
    offsetY_ = 0;
}

bool WindowPresenter::Present(const uint32_t* frame, int width, int height, int left, int top) {
    SDL_Window* window = Sdl(window_);
    if (!open_ || window == nullptr) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;

    if (!fullScreen_) {
        // Only the part of the control inside the window is painted.
        const int x0 = std::max(left, 0);
        const int y0 = std::max(top, 0);
        const int x1 = std::min(left + width, surface->w);
        const int y1 = std::min(top + height, surface->h);
        if (x0 < x1 && y0 < y1) {
            CopyRows(frame + static_cast<ptrdiff_t>(y0 - top) * width + (x0 - left), width, surface,
                     x0, y0, x1 - x0, y1 - y0);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (x0 < x1 && y0 < y1) {
            const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
            SDL_UpdateWindowSurfaceRects(window, &rect, 1);
        }
        return true;
    }

    // Full screen: the largest whole enlargement that fits, centred on black.
    scale_ = std::max(1, std::min(surface->w / width, surface->h / height));
    offsetX_ = (surface->w - width * scale_) / 2;
    offsetY_ = (surface->h - height * scale_) / 2;
    if (offsetX_ != 0 || offsetY_ != 0) SDL_FillRect(surface, nullptr, 0);
    const int x0 = std::max(offsetX_, 0);
    const int visibleW = std::min(width * scale_, surface->w - x0);
    if (scale_ == 1) {
        // A screen smaller than the frame shows its middle.
        const int y0 = std::max(offsetY_, 0);
        const int skipX = x0 - offsetX_;
        const int skipY = y0 - offsetY_;
        const int visibleH = std::min(height - skipY, surface->h - y0);
        if (visibleW > 0 && visibleH > 0) {
            CopyRows(frame + static_cast<ptrdiff_t>(skipY) * width + skipX, width, surface, x0, y0,
                     std::min(visibleW, width - skipX), visibleH);
        }
    } else {
        scaledRow_.resize(static_cast<size_t>(width) * static_cast<size_t>(scale_));
        for (int y = 0; y < height; ++y) {
            const uint32_t* from = frame + static_cast<ptrdiff_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                std::fill_n(scaledRow_.begin() + static_cast<ptrdiff_t>(x) * scale_, scale_,
                            from[x]);
            }
            for (int k = 0; k < scale_; ++k) {
                const int destY = offsetY_ + y * scale_ + k;
                if (destY < 0 || destY >= surface->h || visibleW <= 0) continue;
                CopyRows(scaledRow_.data(), width * scale_, surface, x0, destY, visibleW, 1);
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
    return true;
}

bool WindowPresenter::PresentRects(const uint32_t* frame, int width, int height, int left, int top,
                                   std::span<const FrameRect> changed) {
    SDL_Window* window = Sdl(window_);
    if (!open_ || window == nullptr) return false;
    if (changed.empty()) return true;
    if (fullScreen_) return Present(frame, width, height, left, top);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;

    // Each rectangle clipped to the frame and to the window, copied, and sent alone; a list
    // longer than the one kept here is sent as the bounds of all.
    constexpr int MaxRects = 64;
    SDL_Rect sent[MaxRects];
    SDL_Rect bounds{0, 0, 0, 0};
    int count = 0;
    for (const FrameRect& r : changed) {
        const int x0 = std::max(left + std::max(r.x, 0), 0);
        const int y0 = std::max(top + std::max(r.y, 0), 0);
        const int x1 = std::min(left + std::min(r.x + r.w, width), surface->w);
        const int y1 = std::min(top + std::min(r.y + r.h, height), surface->h);
        if (x0 >= x1 || y0 >= y1) continue;
        CopyRows(frame + static_cast<ptrdiff_t>(y0 - top) * width + (x0 - left), width, surface, x0,
                 y0, x1 - x0, y1 - y0);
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
    x = (clientX - offsetX_) / scale_;
    y = (clientY - offsetY_) / scale_;
    if (clientX < offsetX_) x = -1;
    if (clientY < offsetY_) y = -1;
}

}  // namespace velmora
